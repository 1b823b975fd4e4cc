#!/usr/bin/env bash
# Rewrites the golden screenshots of the calculation screen's list views and of the load and support
# lists (tests/ui/results/lists/goldens/) from the current drawing code. Run from anywhere after
# building the tests (make build); look at the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/results/lists/ui_results_lists_tests"
pictures="$root/build/screenshots/ui-results/lists"
goldens="$root/tests/ui/results/lists/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Looks/ListScreens.*:Sizes/*' >/dev/null || true
mkdir -p "$goldens"
for name in loads-light loads-dark loads-light-readonly loads-light-compact supports-light supports-dark-readonly supports-light-compact \
    header-375-light header-375-dark-readonly header-768-dark header-768-light-readonly \
    spans-375-light spans-375-dark-relative spans-768-dark spans-768-light-relative \
    strip-375-light strip-375-dark-readonly strip-768-dark strip-768-light-readonly \
    editor-375-light editor-375-dark-readonly editor-768-dark editor-768-light-readonly; do
  [ -f "$pictures/$name.png" ] || continue
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
