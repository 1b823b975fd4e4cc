#!/usr/bin/env bash
# Redraws the calculation sketch's golden documents (tests/ui/sketch/frame/goldens/: the two beams'
# sketches and the fixity sheet, light and dark, and the composed sketches' screenshots, upright
# and turned) from the current drawing code. Run from anywhere after building the tests (make
# build); look at the pictures (build/screenshots/ui-sketch/) and review the diff before committing
# them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/sketch/frame/ui_sketch_frame_tests"
pictures="$root/build/screenshots/ui-sketch"
goldens="$root/tests/ui/sketch/frame/goldens"
# The comparison fails while the goldens are old or missing; the documents are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='SketchSheets.*:ComposedScreenshots.*' >/dev/null || true
mkdir -p "$goldens"
for name in simple-beam cantilever fixities; do
  for style in light dark; do
    cp "$pictures/$name-$style.svg" "$goldens/$name-$style.svg"
  done
done
cp "$pictures"/composed-*.png "$goldens/"
echo "updated $goldens; review the diff"
