#!/usr/bin/env bash
# Redraws the section figures' goldens (tests/geometry/figures/goldens/: SVG and PNG, light and
# dark) from the current drawing code. Run from anywhere after building the tests; look at the
# pictures (build/screenshots/geometry-figures/, with a sheet per style) and review the diff
# before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/geometry/figures/geometry_figures_tests"
pictures="$root/build/screenshots/geometry-figures"
goldens="$root/tests/geometry/figures/goldens"
# The comparisons fail while the goldens are old or missing; the pictures are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='EveryKind/GoldenFigures.*:FigureSheets.*' >/dev/null || true
mkdir -p "$goldens"
find "$pictures" -maxdepth 1 \( -name '*-light.*' -o -name '*-dark.*' \) \( -name '*.png' -o -name '*.svg' \) \
  ! -name 'sheet-*' -exec cp {} "$goldens/" \;
echo "updated $goldens; review the diff"
