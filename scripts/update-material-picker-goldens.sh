#!/usr/bin/env bash
# Rewrites the material picker's golden screenshots (tests/ui/screens/materials/goldens/) from the
# current drawing code. Run from anywhere after building the tests (make build); look at the
# pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/screens/materials/ui_screens_materials_tests"
pictures="$root/build/screenshots/ui-screens-materials"
goldens="$root/tests/ui/screens/materials/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Looks/PickerScreens.*' >/dev/null 2>&1 || true
mkdir -p "$goldens"
for name in phone-light phone-dark pad-light pad-dark detail-phone-light detail-phone-dark; do
  for ext in png svg txt; do
    cp "$pictures/material-picker-$name.$ext" "$goldens/material-picker-$name.$ext"
  done
done
echo "updated $goldens; review the diff"
