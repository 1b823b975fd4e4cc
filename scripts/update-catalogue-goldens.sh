#!/usr/bin/env bash
# Redraws the section list's golden screenshots (tests/ui/screens/catalogue/goldens/: eight IPE
# rows with two utilisation strips, PNG and SVG, light and dark) from the current drawing code. Run
# from anywhere after building the tests (make build); look at the pictures
# (build/screenshots/ui-screens-catalogue/) and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/screens/catalogue/ui_screens_catalogue_tests"
pictures="$root/build/screenshots/ui-screens-catalogue"
goldens="$root/tests/ui/screens/catalogue/goldens"
# The comparison fails while the goldens are old or missing; the pictures are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='SectionListScreens.*' >/dev/null || true
mkdir -p "$goldens"
for style in light dark; do
  for kind in png svg; do
    cp "$pictures/ipe-list-$style.$kind" "$goldens/ipe-list-$style.$kind"
  done
done
echo "updated $goldens; review the diff"
