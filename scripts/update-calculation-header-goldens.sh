#!/usr/bin/env bash
# Rewrites the calculation header's golden screenshots (tests/ui/calculation/pages/goldens/) from
# the current drawing code. Run from anywhere after building the tests (make build); look at the
# pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/calculation/pages/ui_calculation_pages_tests"
pictures="$root/build/screenshots/ui-calculation/header"
goldens="$root/tests/ui/calculation/pages/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
rm -rf "$pictures"
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Widths/HeaderBars.*:Styles/HeaderDialogs.*' >/dev/null 2>&1 || true
mkdir -p "$goldens"
cp "$pictures"/*.png "$pictures"/*.svg "$pictures"/*.txt "$goldens"/
echo "updated $goldens; review the diff"
