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

// How the icon fills its square. `Tile`: a rounded tile on transparency, for windows and
// files. `FullBleed`: the tile's green to every edge and the drawing inside the middle
// circle of 80 % of the side, for platforms that cut an icon to a shape of their own (a
// web app's "maskable" icon), which keep at least that circle.
enum class IconShape { Tile, FullBleed };

// Draws the icon into the square `target`. Does not change the painter's state.
void PaintIcon(QPainter& painter, const QRectF& target, IconShape shape = IconShape::Tile);

// The icon as a `size` × `size` image; around a tile the background is transparent.
[[nodiscard]] QImage IconImage(int size, IconShape shape = IconShape::Tile);

// The icon for windows: drawn at whatever size the platform asks for, when it asks.
[[nodiscard]] QIcon ApplicationIcon();

}  // namespace orvik::pictures
