// The maker's logo: a thermometer in a ring, "ORVIK" in stroked block letters underlined
// in the knobs' red, and a small DIP switch. Drawn in a 706 × 143 design box, of which the
// window shows about 650 × 128, so everything lies inside that part.
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "pictures.h"

namespace orvik::pictures {

namespace {

constexpr QSizeF kDesignBox{706, 143};
constexpr QColor kBlue{0, 60, 120};
constexpr QColor kRed{208, 16, 16};
constexpr QColor kKnobRed{255, 0, 0};
constexpr QColor kSwitchBody{64, 64, 64};

// The letters O, R, V, I, K as centre lines of 16-unit strokes.
QPainterPath Lettering() {
    QPainterPath path;
    path.addRoundedRect(QRectF(150, 28, 64, 72), 14, 14);  // O
    path.moveTo(246, 108);                                 // R: stem, bowl and leg
    path.lineTo(246, 28);
    path.lineTo(284, 28);
    path.arcTo(QRectF(264, 28, 40, 40), 90, -180);
    path.lineTo(246, 68);
    path.moveTo(278, 68);
    path.lineTo(304, 108);
    path.moveTo(326, 20);  // V
    path.lineTo(358, 106);
    path.lineTo(390, 20);
    path.moveTo(420, 20);  // I
    path.lineTo(420, 108);
    path.moveTo(458, 20);  // K
    path.lineTo(458, 108);
    path.moveTo(512, 20);
    path.lineTo(466, 66);
    path.lineTo(516, 108);
    return path;
}

void PaintSensor(QPainter& painter) {
    painter.setPen(QPen(kBlue, 8));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(64, 64), 56, 56);
    painter.setPen(QPen(kBlue, 6));
    painter.drawRoundedRect(QRectF(54, 18, 20, 64), 10, 10);
    painter.fillRect(QRectF(60, 44, 8, 44), kRed);
    painter.setBrush(kRed);
    painter.drawEllipse(QPointF(64, 92), 16, 16);
    // The scale marks beside the tube.
    painter.setPen(QPen(kBlue, 5, Qt::SolidLine, Qt::FlatCap));
    for (const qreal y : {34, 48, 62}) {
        painter.drawLine(QPointF(80, y), QPointF(90, y));
    }
}

void PaintSwitch(QPainter& painter) {
    painter.fillRect(QRectF(548, 30, 96, 68), kSwitchBody);
    // Knobs up, down, up, and the last one cut off by the window's edge.
    constexpr std::array kKnobs{QRectF(558, 40, 16, 22), QRectF(580, 66, 16, 22),
                                QRectF(602, 40, 16, 22), QRectF(624, 66, 12, 22)};
    for (const QRectF& knob : kKnobs) {
        painter.fillRect(knob, kKnobRed);
    }
}

}  // namespace

void PaintLogo(QPainter& painter, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / kDesignBox.width(), target.height() / kDesignBox.height());

    PaintSensor(painter);
    painter.setPen(QPen(kBlue, 16, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Lettering());
    painter.fillRect(QRectF(142, 116, 380, 8), kRed);
    PaintSwitch(painter);

    painter.restore();
}

}  // namespace orvik::pictures
