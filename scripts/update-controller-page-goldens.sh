#!/usr/bin/env bash
# Rewrites the controller page's and the design code choice's golden screenshots
# (tests/ui/calculation/pages/goldens/) from the current drawing code. Run from anywhere after
# building the tests (make build); look at the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/calculation/pages/ui_calculation_pages_tests"
pictures="$root/build/screenshots/ui-calculation/controller-page"
goldens="$root/tests/ui/calculation/pages/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Screens/ControllerPageShots.*:Screens/ChoicePanelShots.*' >/dev/null || true
mkdir -p "$goldens"
for name in controller-page-375-light controller-page-375-light-keypad controller-page-375-dark \
            controller-page-375-dark-keypad controller-page-1024-light controller-page-1024-dark \
            code-choice-375-light code-choice-375-dark; do
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
