// Build tool: renders the program's icon, as drawn for its windows, into image files.
// Usage: render_icon OUTPUT.png SIZE            one square PNG
//        render_icon --maskable OUTPUT.png SIZE the same, green to the edges with the
//                                              drawing in the middle (a web app's
//                                              "maskable" icon)
//        render_icon OUTPUT.ico SIZE [SIZE…]    a Windows icon with one PNG image per size
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QList>
#include <QString>
#include <cstdio>

#include "pictures.h"

namespace {

using orvik::pictures::IconShape;

QByteArray Png(int size, IconShape shape = IconShape::Tile) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    orvik::pictures::IconImage(size, shape).save(&buffer, "PNG");
    return bytes;
}

// An .ico file: its header, one directory entry per image, then the images. Windows Vista
// and later read PNG images in it at every size.
QByteArray Ico(const QList<int>& sizes) {
    QList<QByteArray> images;
    for (const int size : sizes) {
        images.append(Png(size));
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    constexpr quint16 kIconType = 1;
    out << quint16{0} << kIconType << static_cast<quint16>(images.size());
    constexpr quint32 kHeaderBytes = 6;
    constexpr quint32 kEntryBytes = 16;
    auto offset = static_cast<quint32>(kHeaderBytes + kEntryBytes * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0.
        const auto side = static_cast<quint8>(sizes[i] >= 256 ? 0 : sizes[i]);
        constexpr quint16 kPlanes = 1;
        constexpr quint16 kBitsPerPixel = 32;
        out << side << side << quint8{0} << quint8{0} << kPlanes << kBitsPerPixel
            << static_cast<quint32>(images[i].size()) << offset;
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& image : images) {
        out.writeRawData(image.constData(), static_cast<int>(image.size()));
    }
    return file;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool maskable = argc > 1 && QString::fromLatin1(argv[1]) == QStringLiteral("--maskable");
    const int first = maskable ? 2 : 1;
    const QString output = argc > first ? QString::fromLocal8Bit(argv[first]) : QString();
    const bool ico = output.endsWith(QStringLiteral(".ico"));
    // An .ico entry holds at most 256 pixels a side; a PNG, such as a web app's 512-pixel
    // icon, may be larger.
    const int largest = ico ? 256 : 1024;
    QList<int> sizes;
    for (int i = first + 1; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || size <= 0 || size > largest) {
            sizes.clear();
            break;
        }
        sizes.append(size);
    }
    if (output.isEmpty() || sizes.isEmpty() || (!ico && sizes.size() != 1) || (maskable && ico)) {
        std::fputs(
            "usage: render_icon [--maskable] OUTPUT.png SIZE | render_icon OUTPUT.ico SIZE...\n"
            "       (sizes 1 to 1024 for a PNG, 1 to 256 for an ICO)\n",
            stderr);
        return 2;
    }
    QFile file(output);
    const QByteArray bytes =
        ico ? Ico(sizes) : Png(sizes.front(), maskable ? IconShape::FullBleed : IconShape::Tile);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", argv[first]);
        return 1;
    }
    return 0;
}
