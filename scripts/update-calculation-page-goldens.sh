#!/usr/bin/env bash
# Rewrites the calculation page's golden screenshots (tests/ui/calculation/pages/goldens/
# calculation-page-*) from the current drawing code. Run from anywhere after building the tests
# (make build); look at the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/calculation/pages/ui_calculation_pages_tests"
pictures="$root/build/screenshots/ui-calculation/page"
goldens="$root/tests/ui/calculation/pages/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Screens/CalculationPageShots.*' >/dev/null || true
mkdir -p "$goldens"
for name in calculation-page-375-light calculation-page-375-light-keypad calculation-page-375-dark-keypad \
            calculation-page-375-landscape calculation-page-1024-light-side calculation-page-1024-dark-detail \
            calculation-page-1366-light-keypad; do
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
