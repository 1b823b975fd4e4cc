#!/usr/bin/env bash
# Rewrites the golden screenshots of the calculation page's runner scripts
# (tests/app/shell/goldens/calculation-page-*) from the current drawing code. Run from anywhere
# after building the tests (make build); look at the pictures and review the diff before
# committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/app/shell/app_shell_tests"
pictures="$root/build/screenshots/app-calculation-page"
goldens="$root/tests/app/shell/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" PROJECT_BINARY_DIR="$root/build/test" "$tests" \
  --gtest_filter='CalculationPageScript.*:CalculationPageProgram.*' >/dev/null || true
mkdir -p "$goldens"
for prefix in calculation-page calculation-page-pad; do
  for step in opened typing entered landscape landscape-dark; do
    for ext in png svg txt; do
      cp "$pictures/$prefix-$step.$ext" "$goldens/$prefix-$step.$ext"
    done
  done
done
echo "updated $goldens; review the diff"
