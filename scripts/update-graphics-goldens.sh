#!/usr/bin/env bash
# Redraws the graphics library's golden pictures (tests/platform/graphics/goldens/) from the
# current drawing code. Run from anywhere after building the tests (make build); look at the
# pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/platform/graphics/platform_graphics_tests"
pictures="$root/build/screenshots/platform-graphics"
goldens="$root/tests/platform/graphics/goldens"
# The comparison fails while the goldens are old or missing; the pictures are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='GoldenPictures.EachFamilyMatchesItsGolden' >/dev/null || true
mkdir -p "$goldens"
for family in lines dashes rectangles ellipses arcs paths shadows text; do
  cp "$pictures/$family.png" "$goldens/$family.png"
done
echo "updated $goldens; review the diff"
