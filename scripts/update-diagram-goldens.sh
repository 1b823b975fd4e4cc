#!/usr/bin/env bash
# Redraws the result diagram content's goldens (tests/ui/sketch/diagrams/goldens/: the beam's
# moment at 390 and 844 points wide, with the marker at 1.5 m and with the end label edited, light
# and dark, SVG and PNG) from the current drawing code. Run from anywhere after building the tests
# (make build); look at the pictures (build/screenshots/ui-sketch-diagrams/) and review the diff
# before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/sketch/diagrams/ui_sketch_diagrams_tests"
pictures="$root/build/screenshots/ui-sketch-diagrams"
goldens="$root/tests/ui/sketch/diagrams/goldens"
# The comparison fails while the goldens are old or missing; the documents are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='DiagramSheets.*' >/dev/null || true
mkdir -p "$goldens"
for width in 390 844; do
  for state in "" "-edited"; do
    for style in light dark; do
      for kind in svg png; do
        cp "$pictures/diagram-$width$state-$style.$kind" "$goldens/diagram-$width$state-$style.$kind"
      done
    done
  done
done
echo "updated $goldens; review the diff"
