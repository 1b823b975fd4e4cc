#!/usr/bin/env bash
# Rewrites the section screens' golden screenshots (tests/ui/screens/sections/goldens/) and the
# pressed product link bar's (tests/ui/screens/base/goldens/) from the
# current drawing code. Run from anywhere after building the tests (make build); look at the
# pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/screens/sections/ui_screens_sections_tests"
pictures="$root/build/screenshots/ui-screens-sections"
goldens="$root/tests/ui/screens/sections/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
rm -rf "$pictures"
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Screens/SectionScreenShots.*' >/dev/null || true
mkdir -p "$goldens"
cp "$pictures"/*.png "$pictures"/*.svg "$pictures"/*.txt "$goldens"/
base="$root/build/test/tests/ui/screens/base/ui_screens_base_tests"
barPictures="$root/build/screenshots/ui-screens-base"
barGoldens="$root/tests/ui/screens/base/goldens"
rm -rf "$barPictures"
PROJECT_SOURCE_DIR="$root" "$base" --gtest_filter='ProductLinkTest.ThePressedBarMatchesItsReviewedGoldens' >/dev/null || true
mkdir -p "$barGoldens"
cp "$barPictures"/*.png "$barPictures"/*.svg "$barPictures"/*.txt "$barGoldens"/
echo "updated $goldens and $barGoldens; review the diff"
