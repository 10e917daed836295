#include "application.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QSvgRenderer>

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
    // Drawn from the SVG in the sizes title bars and task bars take (menus read the
    // installed icon theme): cheaper at start-up than decoding PNGs, which also makes Qt
    // look for image and icon plugins.
    QSvgRenderer renderer(QStringLiteral(":/orvik/icon.svg"));
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace orvik::ui
