#!/usr/bin/env bash
# Regenerates geometry/drawing/detail/BuiltInCharacterWidths.cpp from the DejaVu Sans fonts
# (fonts-dejavu-core) with FreeType. Run from anywhere; review the diff and commit it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
fonts=/usr/share/fonts/truetype/dejavu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -o "$work/generate" "$here/GenerateCharacterWidths.cpp" $(pkg-config --cflags --libs freetype2)
"$work/generate" "$fonts/DejaVuSans.ttf" "$fonts/DejaVuSans-Bold.ttf" > "$work/out.cpp"
mv "$work/out.cpp" "$root/geometry/drawing/detail/BuiltInCharacterWidths.cpp"
echo "wrote geometry/drawing/detail/BuiltInCharacterWidths.cpp"
