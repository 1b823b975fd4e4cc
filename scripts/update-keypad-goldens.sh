#!/usr/bin/env bash
# Rewrites the keypad's golden screenshots (tests/ui/sketch/values/goldens/) from the current
# drawing code. Run from anywhere after building the tests (make build); look at the pictures and
# review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/sketch/values/ui_sketch_values_tests"
pictures="$root/build/screenshots/ui-keypad"
goldens="$root/tests/ui/sketch/values/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='StylesAndTurns/KeypadScreenshots.*' >/dev/null || true
mkdir -p "$goldens"
for style in light dark; do
  for turn in portrait landscape; do
    for ext in png svg txt; do
      cp "$pictures/keypad-$style-$turn.$ext" "$goldens/keypad-$style-$turn.$ext"
    done
  done
done
echo "updated $goldens; review the diff"
