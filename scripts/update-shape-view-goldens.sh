#!/usr/bin/env bash
# Rewrites the section shape view's golden screenshots (tests/ui/calculation/screen/goldens/) from
# the current drawing code. Run from anywhere after building the tests (make build); look at the
# pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/calculation/screen/ui_calculation_screen_tests"
pictures="$root/build/screenshots/ui-calculation/shape-view"
goldens="$root/tests/ui/calculation/screen/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Sizes/ShapeViewScreens.*' >/dev/null || true
mkdir -p "$goldens"
for name in shape-view-375-light shape-view-768-dark; do
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
