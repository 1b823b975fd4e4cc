#!/usr/bin/env bash
# Rewrites the golden screenshots of the material picker's example script (tests/app/shell/goldens/)
# from the current drawing code, replayed through member-app --headless as the test does. Run from
# anywhere after building the tests (make build); look at the pictures and review the diff before
# committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/app/shell/app_shell_tests"
pictures="$root/build/screenshots/app-material-picker"
goldens="$root/tests/app/shell/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" PROJECT_BINARY_DIR="$root/build/test" "$tests" \
  --gtest_filter='MaterialPickerProgram.*' >/dev/null 2>&1 || true
mkdir -p "$goldens"
for step in opened searched tab cleared dragged detail detail-dark chosen; do
  for ext in png svg txt; do
    [ -f "$pictures/material-picker-$step.$ext" ] || continue
    cp "$pictures/material-picker-$step.$ext" "$goldens/material-picker-$step.$ext"
  done
done
echo "updated $goldens; review the diff"
