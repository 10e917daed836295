#!/usr/bin/env bash
# render_icon writes the icon files: a PNG of the asked size, a maskable PNG, and a Windows
# .ico holding one image per asked size, which an independent reader (ImageMagick) reads
# back.
# Usage: icon_files.sh PATH/TO/render_icon
set -euo pipefail
render_icon=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$render_icon" "$dir/icon.png" 64
[ "$(identify -format '%wx%h %[channels]' "$dir/icon.png")" = "64x64 srgba" ] ||
    { echo "FAIL png: $(identify "$dir/icon.png")"; exit 1; }

"$render_icon" "$dir/icon.ico" 16 32 48 256
sizes=$(identify -format '%wx%h\n' "$dir/icon.ico" | tr '\n' ' ')
[ "$sizes" = "16x16 32x32 48x48 256x256 " ] || { echo "FAIL ico sizes: $sizes"; exit 1; }
# The tile's green at the middle of its lower part, in the largest image.
colour=$(convert "$dir/icon.ico[3]" -format '%[pixel:p{128,224}]' info:)
case "$colour" in
    "srgba(0,160,0,1)" | "srgb(0,160,0)") ;;
    *) echo "FAIL ico colour: $colour"; exit 1 ;;
esac

# The maskable icon: opaque to its edges, the tile's green all around the middle circle of
# 80 % of the side (what a launcher's mask keeps at least), and the drawing inside it.
"$render_icon" --maskable "$dir/maskable.png" 512
[ "$(identify -format '%wx%h %[fx:minima.a]' "$dir/maskable.png")" = "512x512 1" ] ||
    { echo "FAIL maskable: not opaque: $(identify "$dir/maskable.png")"; exit 1; }
outside=$(convert "$dir/maskable.png" +antialias -fill 'rgb(0,160,0)' \
    -draw 'circle 256,256 256,51.2' -alpha off -format '%k %[pixel:p{0,0}]' info:)
[ "$outside" = "1 srgb(0,160,0)" ] ||
    { echo "FAIL maskable: around the middle circle: $outside"; exit 1; }
[ "$(convert "$dir/maskable.png" -alpha off -format '%k' info:)" -gt 100 ] ||
    { echo "FAIL maskable: no drawing in the middle"; exit 1; }

if "$render_icon" --maskable "$dir/bad.ico" 16 2>/dev/null ||
    "$render_icon" "$dir/bad.png" 16 32 2>/dev/null || "$render_icon" "$dir/bad.png" 0 2>/dev/null; then
    echo "FAIL: bad sizes were accepted"; exit 1
fi
echo "icon files: ok"
