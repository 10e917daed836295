#!/usr/bin/env bash
# render_icon writes the icon files: a PNG of the asked size, and a Windows .ico holding
# one image per asked size that an independent reader (ImageMagick) reads back.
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

if "$render_icon" "$dir/bad.png" 16 32 2>/dev/null || "$render_icon" "$dir/bad.png" 0 2>/dev/null; then
    echo "FAIL: bad sizes were accepted"; exit 1
fi
echo "icon files: ok"
