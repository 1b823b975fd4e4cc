#!/usr/bin/env bash
# Rewrites the material and shape panels' golden screenshots (tests/ui/results/panels/goldens/)
# from the current drawing code. Run from anywhere after building the tests (make build); look at
# the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/results/panels/ui_results_panels_tests"
pictures="$root/build/screenshots/ui-results/panels"
goldens="$root/tests/ui/results/panels/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Sizes/ItemPanelScreens.*' >/dev/null || true
mkdir -p "$goldens"
for name in item-panels-375-light item-panels-375-dark-readonly item-panels-768-dark item-panels-768-light-readonly; do
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
