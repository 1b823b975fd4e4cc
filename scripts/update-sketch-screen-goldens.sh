#!/usr/bin/env bash
# Rewrites the sketch editor screen's golden screenshots (tests/ui/navigation/sketch/goldens/
# sketch-screen-*) from the current drawing code. Run from anywhere after building the tests (make
# build); look at the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/navigation/sketch/ui_navigation_sketch_tests"
pictures="$root/build/screenshots/ui-navigation-sketch"
goldens="$root/tests/ui/navigation/sketch/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Shots/KeypadShotTest.*' >/dev/null 2>&1 || true
mkdir -p "$goldens"
for name in narrow-keypad-light narrow-keypad-dark wide-keypad-light wide-keypad-dark; do
  for ext in png svg txt; do
    cp "$pictures/sketch-screen-$name.$ext" "$goldens/sketch-screen-$name.$ext"
  done
done
echo "updated $goldens; review the diff"
