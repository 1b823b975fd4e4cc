#!/usr/bin/env bash
# Rewrites the section picker's golden screenshots (tests/ui/screens/sections/goldens/) from the
# current drawing code. Run from anywhere after building the tests (make build); look at the
# pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/screens/sections/ui_screens_sections_tests"
pictures="$root/build/screenshots/ui-screens-sections"
goldens="$root/tests/ui/screens/sections/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
rm -f "$pictures"/section-picker-* "$pictures"/section-properties-* "$pictures"/section-shape-panel-* \
  "$pictures"/section-tagged-figures-*
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Picker/SectionPickerShots.*' >/dev/null || true
mkdir -p "$goldens"
for stem in section-picker- section-properties- section-shape-panel- section-tagged-figures-; do
  cp "$pictures"/"$stem"*.png "$pictures"/"$stem"*.svg "$pictures"/"$stem"*.txt "$goldens"/
done
echo "updated $goldens; review the diff"
