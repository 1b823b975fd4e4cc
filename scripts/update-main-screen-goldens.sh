#!/usr/bin/env bash
# Rewrites the main calculation screen's golden screenshots (tests/ui/calculation/screen/goldens/)
# from the current drawing code. Run from anywhere after building the tests (make build); look at
# the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/calculation/screen/ui_calculation_screen_tests"
pictures="$root/build/screenshots/ui-calculation/main-screen"
goldens="$root/tests/ui/calculation/screen/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Screens/MainScreenShots.*:MainScreenResultsTest.AScroll*' >/dev/null || true
mkdir -p "$goldens"
for name in main-screen-375-light-editable-empty main-screen-375-light-editable-result \
            main-screen-375-dark-readonly-result main-screen-1024-light-editable-result \
            main-screen-375-light-diagrams main-screen-1366-light-editable-result \
            main-screen-1366-dark-editable-result main-screen-1366-light-table main-screen-1366-dark-table; do
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
