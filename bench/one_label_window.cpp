// The floor the Windows program's start-up is measured against: a Qt Widgets window of the
// program's size with a single label, built with the same Qt and the same compiler options
// and started from the same folder, with the same DLLs and plugins beside it. It does nothing
// of its own; bench/windows_startup.sh times it to its first frame from outside, as it times
// the program.
// Usage: one_label_window [FAMILY]   (FAMILY: the application font at 8 pt instead of Qt's
//        default one, which Wine may not have and then looks for)
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "layout.h"

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    if (argc > 1) {
        QApplication::setFont(QFont(QString::fromLocal8Bit(argv[1]), 8));
    }
    QWidget window;
    window.setFixedSize(orvik::ui::Pixels(orvik::ui::kForm1Window.width),
                        orvik::ui::Pixels(orvik::ui::kForm1Window.height));
    QLabel label(QStringLiteral("Konfigurationsprogramm für Typ Orvik"), &window);
    label.move(328, 32);
    window.show();
    return QApplication::exec();
}
