#include "application.h"

#include <QApplication>
#include <QPixmap>
#include <QStyleFactory>
#include <QSvgRenderer>

#include "builder.h"
#include "svg_image.h"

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
    // Drawn from the SVG in the sizes title bars and task bars take (menus read the
    // installed icon theme): cheaper at start-up than decoding PNGs, which also makes Qt
    // look for image and icon plugins.
    QSvgRenderer renderer(QStringLiteral(":/orvik/icon.svg"));
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addPixmap(QPixmap::fromImage(SquareImage(renderer, size)));
    }
    return icon;
}

}  // namespace orvik::ui
