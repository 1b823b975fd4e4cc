#!/usr/bin/env bash
# Redraws the result figures' goldens (tests/ui/results/figures/goldens/: the three-pane check-view
# chart and the beam's moment section, SVG and PNG, and the result section presenter on a
# 375 × 667 page, PNG, SVG and view tree; light and dark) from the current drawing code.
# Run from anywhere after building the tests (make build); look at the pictures
# (build/screenshots/ui-results-figures/) and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/results/figures/ui_results_figures_tests"
pictures="$root/build/screenshots/ui-results-figures"
goldens="$root/tests/ui/results/figures/goldens"
# The comparison fails while the goldens are old or missing; the documents are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='ResultFigureSheets.*:Styles/PresenterScreenshots.*' >/dev/null || true
mkdir -p "$goldens"
for name in chart moment; do
  for style in light dark; do
    for kind in svg png; do
      cp "$pictures/$name-$style.$kind" "$goldens/$name-$style.$kind"
    done
  done
done
for style in light dark; do
  for kind in svg png txt; do
    cp "$pictures/presenter-$style.$kind" "$goldens/presenter-$style.$kind"
  done
done
echo "updated $goldens; review the diff"
