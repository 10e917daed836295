// A square picture of an SVG, as the window icon and its installed PNG sizes use it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace orvik::ui {

// `renderer`'s picture drawn into a transparent `size` × `size` image, antialiased.
inline QImage SquareImage(QSvgRenderer& renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image;
}

}  // namespace orvik::ui
