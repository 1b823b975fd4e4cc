#!/usr/bin/env bash
# Rewrites the diagram sections' golden screenshots from the current drawing code: the section
# base's (tests/ui/calculation/base/goldens/) and the result diagram sections' page
# (tests/ui/sketch/sections/goldens/). Run from anywhere after building the tests (make build); look
# at the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
update() {
  local program=$1 filter=$2 pictures=$3 goldens=$4
  shift 4
  # The comparison fails while the goldens are old or missing; the screenshots are written first.
  PROJECT_SOURCE_DIR="$root" "$root/build/test/tests/$program" --gtest_filter="$filter" >/dev/null || true
  mkdir -p "$root/$goldens"
  for name in "$@"; do
    for ext in png svg txt; do
      cp "$root/build/screenshots/$pictures/$name.$ext" "$root/$goldens/$name.$ext"
    done
  done
}
update ui/calculation/base/ui_calculation_base_tests 'Forms/SectionBaseScreens.*' ui-calculation/base \
  tests/ui/calculation/base/goldens section-375-light section-375-dark section-768-light section-768-dark
update ui/sketch/sections/ui_sketch_sections_tests 'Forms/ResultSectionScreens.*' ui-sketch-sections \
  tests/ui/sketch/sections/goldens sections-390x844-light sections-390x844-dark sections-844x390-light \
  sections-844x390-dark
echo "updated tests/ui/calculation/base/goldens and tests/ui/sketch/sections/goldens; review the diff"
