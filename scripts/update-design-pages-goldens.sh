#!/usr/bin/env bash
# Rewrites the design pages' golden screenshots (tests/ui/screens/designpages/goldens/) from the
# current drawing code. Run from anywhere after building the tests (make build); look at the
# pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/screens/designpages/ui_screens_designpages_tests"
pictures="$root/build/screenshots/ui-screens-designpages"
goldens="$root/tests/ui/screens/designpages/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
rm -rf "$pictures"
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Screens/*Shots.*' >/dev/null || true
mkdir -p "$goldens"
cp "$pictures"/*.png "$pictures"/*.svg "$pictures"/*.txt "$goldens"/
echo "updated $goldens; review the diff"
