// Build tool: renders an SVG file into a square PNG of the given size.
// Usage: svg_to_png INPUT.svg OUTPUT.png SIZE
#include <QSvgRenderer>
#include <cstdio>

#include "svg_image.h"

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: svg_to_png INPUT.svg OUTPUT.png SIZE\n", stderr);
        return 2;
    }
    QSvgRenderer renderer{QString::fromLocal8Bit(argv[1])};
    const int size = QString::fromLatin1(argv[3]).toInt();
    if (!renderer.isValid() || size <= 0) {
        std::fprintf(stderr, "svg_to_png: cannot render %s at size %s\n", argv[1], argv[3]);
        return 1;
    }
    if (!orvik::ui::SquareImage(renderer, size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "svg_to_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
