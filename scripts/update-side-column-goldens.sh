#!/usr/bin/env bash
# Rewrites the golden screenshots of a calculation page's side columns from the current drawing
# code: the page-section controller with the flexure and the compression page
# (tests/ui/calculation/sections/goldens/) and the pane switcher with each pane
# (tests/ui/calculation/pages/goldens/), light and dark. Run from anywhere after building the tests
# (make build); look at the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shots="$root/build/screenshots/ui-calculation/side"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$root/build/test/tests/ui/calculation/sections/ui_calculation_sections_tests" \
  --gtest_filter='Sections/SideColumnScreens.*' >/dev/null || true
PROJECT_SOURCE_DIR="$root" "$root/build/test/tests/ui/calculation/pages/ui_calculation_pages_tests" \
  --gtest_filter='Panes/PaneSwitcherScreens.*' >/dev/null || true
copy() {
  local goldens=$1 name=$2
  mkdir -p "$goldens"
  for ext in png svg txt; do cp "$shots/$name.$ext" "$goldens/$name.$ext"; done
}
for style in light dark; do
  for page in flexure compression; do copy "$root/tests/ui/calculation/sections/goldens" "side-$page-$style"; done
  for pane in shape material subject; do copy "$root/tests/ui/calculation/pages/goldens" "panes-$pane-$style"; done
done
echo "updated the side columns' goldens; review the diff"
