#!/usr/bin/env bash
# Rewrites the load and support lists' golden screenshots (tests/ui/results/lists/goldens/) from the
# current drawing code. Run from anywhere after building the tests (make build); look at the
# pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/results/lists/ui_results_lists_tests"
pictures="$root/build/screenshots/ui-results/lists"
goldens="$root/tests/ui/results/lists/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Looks/ListScreens.*' >/dev/null || true
mkdir -p "$goldens"
for name in loads-light loads-dark loads-light-readonly loads-light-compact supports-light supports-dark-readonly; do
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
