#!/usr/bin/env bash
# Rewrites the tall rows' golden screenshots (tests/ui/screens/rows/goldens/) and the material
# list's (tests/ui/screens/materials/goldens/) from the current drawing code. Run from anywhere after building the tests (make build); look at the pictures and
# review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/screens/rows/ui_screens_rows_tests"
pictures="$root/build/screenshots/ui-rows"
goldens="$root/tests/ui/screens/rows/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Styles/TallRowScreenshots.*' >/dev/null || true
mkdir -p "$goldens"
for style in light dark; do
  for ext in png svg txt; do
    cp "$pictures/rows-$style.$ext" "$goldens/rows-$style.$ext"
  done
done
materials="$root/build/test/tests/ui/screens/materials/ui_screens_materials_tests"
listPictures="$root/build/screenshots/ui-screens-materials"
listGoldens="$root/tests/ui/screens/materials/goldens"
PROJECT_SOURCE_DIR="$root" "$materials" --gtest_filter='Styles/MaterialListScreens.*' >/dev/null || true
mkdir -p "$listGoldens"
for style in light dark; do
  for ext in png svg txt; do
    cp "$listPictures/material-list-$style.$ext" "$listGoldens/material-list-$style.$ext"
  done
done
echo "updated $goldens and $listGoldens; review the diff"
