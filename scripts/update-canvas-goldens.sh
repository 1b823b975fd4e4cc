#!/usr/bin/env bash
# Redraws the native canvas's golden pictures (tests/ui/ios/canvas/goldens/) from the current
# drawing code. Run from anywhere after building the tests (make build); look at the pictures and
# review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/ios/canvas/ui_ios_canvas_tests"
pictures="$root/build/screenshots/ui-ios"
goldens="$root/tests/ui/ios/canvas/goldens"
# The comparison fails while the goldens are old or missing; the pictures are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='CanvasPictures.EachFamilyMatchesItsGolden' >/dev/null || true
mkdir -p "$goldens"
for family in lines rectangles ellipses arcs polylines geometries text outlined-text images shadows clips blurs; do
  cp "$pictures/canvas-$family.png" "$goldens/$family.png"
done
echo "updated $goldens; review the diff"
