// The program's icon: a thermometer beside a DIP switch on a green tile, drawn in a
// 256 × 256 design box.
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>

#include "pictures.h"

namespace orvik::pictures {

namespace {

constexpr qreal kDesignSize = 256;
constexpr QColor kTileGreen{0, 160, 0};
constexpr QColor kOutline{32, 32, 32};
constexpr QColor kRed{224, 0, 0};
constexpr QColor kKnobRed{255, 0, 0};

// Draws the icon at any size it is asked for, so that it is never a scaled bitmap.
class DrawnIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode /*mode*/,
               QIcon::State /*state*/) override {
        PaintIcon(*painter, rect);
    }
    // On a transparent background (QIconEngine's own starts from an uninitialised pixmap).
    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return QPixmap::fromImage(IconImage(std::min(size.width(), size.height())));
    }
    [[nodiscard]] QIconEngine* clone() const override { return new DrawnIconEngine; }
    // What title bars and task bars take; without a list, Qt's X11 window would draw it in
    // four sizes up to 128 × 128 at every start.
    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    }
};

// The thermometer beside the DIP switch, in the design box. Drawn with pens up to 8 units
// wide, it reaches 130 units from the box's middle at most (the bulb's outer edge).
void PaintEmblem(QPainter& painter) {
    // The thermometer: tube, column and bulb.
    painter.setPen(QPen(kOutline, 8));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(40, 28, 44, 148), 22, 22);
    painter.fillRect(QRectF(54, 80, 16, 110), kRed);
    painter.setBrush(kRed);
    painter.drawEllipse(QPointF(62, 192), 34, 34);
    // The DIP switch, three knobs up, down, up on either side of its middle line.
    painter.setPen(QPen(QColor(16, 16, 16), 6));
    painter.setBrush(QColor(64, 64, 64));
    painter.drawRoundedRect(QRectF(112, 64, 116, 128), 8, 8);
    constexpr std::array kKnobs{QRectF(126, 80, 24, 40), QRectF(158, 136, 24, 40),
                                QRectF(190, 80, 24, 40)};
    for (const QRectF& knob : kKnobs) {
        painter.fillRect(knob, kKnobRed);
    }
    painter.setPen(QPen(QColor(160, 160, 160), 4, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(126, 128), QPointF(214, 128));
}

}  // namespace

void PaintIcon(QPainter& painter, const QRectF& target, IconShape shape) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / kDesignSize, target.height() / kDesignSize);

    if (shape == IconShape::Tile) {
        painter.setPen(QPen(QColor(0, 80, 0), 8));
        painter.setBrush(kTileGreen);
        painter.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    } else {
        // The emblem's 130 units scaled to 97.5, well inside the kept circle's 102.4.
        constexpr qreal kMiddle = kDesignSize / 2;
        constexpr qreal kEmblemScale = 0.75;
        painter.fillRect(QRectF(0, 0, kDesignSize, kDesignSize), kTileGreen);
        painter.translate(kMiddle, kMiddle);
        painter.scale(kEmblemScale, kEmblemScale);
        painter.translate(-kMiddle, -kMiddle);
    }
    PaintEmblem(painter);

    painter.restore();
}

QImage IconImage(int size, IconShape shape) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintIcon(painter, QRectF(0, 0, size, size), shape);
    painter.end();
    return image;
}

QIcon ApplicationIcon() {
    return QIcon(new DrawnIconEngine);
}

}  // namespace orvik::pictures
