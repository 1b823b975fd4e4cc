#!/usr/bin/env bash
# Rewrites the golden screenshots of the controller page's runner script
# (tests/app/shell/goldens/controller-page-*) from the current drawing code. Run from
# anywhere after building the tests (make build); look at the pictures and review the diff before
# committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/app/shell/app_shell_tests"
pictures="$root/build/screenshots/app-controller-page"
goldens="$root/tests/app/shell/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" PROJECT_BINARY_DIR="$root/build/test" "$tests" \
  --gtest_filter='ControllerPageProgram.*' >/dev/null 2>&1 || true
mkdir -p "$goldens"
for name in controller-page-opened controller-page-material-picker controller-page-material-chosen controller-page-typing \
            controller-page-typing-dark controller-page-entered controller-page-landscape controller-page-back \
            controller-page-material-kept; do
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
