#include "application.h"

#include <QApplication>
#include <QStyleFactory>

#include "builder.h"

namespace orvik::ui {

void ConfigureApplication() {
    QApplication::setApplicationName(QStringLiteral("orvik-config"));
    QApplication::setDesktopFileName(QStringLiteral("de.orvik.config"));
    // Fusion looks the same on every platform and draws without image files.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(WindowFont(FontSize::Default));
    QApplication::setWindowIcon(ApplicationIcon());
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/orvik/icon-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace orvik::ui
