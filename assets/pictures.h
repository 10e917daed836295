// The program's two pictures, the maker's logo and the program's icon, drawn in code:
// sharp at every size and device pixel ratio, and without an image or SVG library.
#pragma once

#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace orvik::pictures {

// The logo's natural size, 70.6 mm × 14.3 mm, in logical pixels (96 per inch).
inline constexpr QSizeF kLogoSize{70.6 * 96.0 / 25.4, 14.3 * 96.0 / 25.4};

// Draws the logo stretched into `target` (give it kLogoSize's proportions). Does not
// change the painter's state.
void PaintLogo(QPainter& painter, const QRectF& target);

// Draws the icon into the square `target`. Does not change the painter's state.
void PaintIcon(QPainter& painter, const QRectF& target);

// The icon as a `size` × `size` image with a transparent background.
[[nodiscard]] QImage IconImage(int size);

// The icon for windows: drawn at whatever size the platform asks for, when it asks.
[[nodiscard]] QIcon ApplicationIcon();

}  // namespace orvik::pictures
