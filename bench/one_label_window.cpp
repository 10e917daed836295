// The floor the Windows program's start-up is measured against: a Qt Widgets window of the
// program's size with a single label, built with the same Qt and the same compiler options
// and started from the same folder, with the same DLLs and plugins beside it. It does nothing
// of its own; bench/windows_startup.sh times it to its first frame from outside, as it times
// the program.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "layout.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(orvik::ui::Pixels(orvik::ui::kForm1Window.width),
                        orvik::ui::Pixels(orvik::ui::kForm1Window.height));
    QLabel label(QStringLiteral("Konfigurationsprogramm für Typ Orvik"), &window);
    label.move(328, 32);
    window.show();
    return QApplication::exec();
}
