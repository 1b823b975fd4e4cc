#!/usr/bin/env bash
# Rewrites the page sections' golden screenshots (tests/ui/calculation/sections/goldens/) from the
# current drawing code: the flexure, compression, first stress and length-formula pages at a
# phone's width, light and dark. Run from anywhere after building the tests (make build); look at
# the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/build/test/tests/ui/calculation/sections/ui_calculation_sections_tests"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$program" --gtest_filter='Forms/PageScreens.*375*' >/dev/null || true
goldens="$root/tests/ui/calculation/sections/goldens"
mkdir -p "$goldens"
for page in flexure compression stress-a length-formula; do
  for style in light dark; do
    for ext in png svg txt; do
      cp "$root/build/screenshots/ui-calculation/sections/$page-375-$style.$ext" "$goldens/$page-375-$style.$ext"
    done
  done
done
echo "updated tests/ui/calculation/sections/goldens; review the diff"
