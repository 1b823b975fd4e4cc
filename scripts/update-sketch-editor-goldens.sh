#!/usr/bin/env bash
# Rewrites the sketch editor view's golden screenshots (tests/ui/navigation/sketch/goldens/) from
# the current drawing code. Run from anywhere after building the tests (make build); look at the
# pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/navigation/sketch/ui_navigation_sketch_tests"
pictures="$root/build/screenshots/ui-navigation-sketch"
goldens="$root/tests/ui/navigation/sketch/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='SketchViewTest.*' >/dev/null 2>&1 || true
mkdir -p "$goldens"
for name in node-light select-light select-dark draw-light draw-dark member-end-light member-end-dark \
    run-1-drawn run-2-drawn run-3-node-moved run-4-pinched run-5-deleted; do
  for ext in png svg txt; do
    cp "$pictures/sketch-editor-$name.$ext" "$goldens/sketch-editor-$name.$ext"
  done
done
echo "updated $goldens; review the diff"
