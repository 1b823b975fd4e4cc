#!/usr/bin/env bash
# Rewrites the design-factor panels' golden screenshots (tests/ui/results/panels/goldens/factors-*)
# from the current drawing code. Run from anywhere after building the tests (make build); look at
# the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/results/panels/ui_results_panels_tests"
pictures="$root/build/screenshots/ui-results/panels"
goldens="$root/tests/ui/results/panels/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Panels/FactorPanelScreens.*' >/dev/null || true
mkdir -p "$goldens"
for panel in compression flexure shear tension; do
  for variant in 375-light 375-dark-readonly; do
    for ext in png svg txt; do
      cp "$pictures/factors-$panel-$variant.$ext" "$goldens/factors-$panel-$variant.$ext"
    done
  done
done
echo "updated $goldens; review the diff"
