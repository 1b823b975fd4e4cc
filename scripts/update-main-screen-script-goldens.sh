#!/usr/bin/env bash
# Rewrites the golden screenshots of the main calculation screen's runner script
# (tests/app/shell/goldens/main-calculation-screen-*) from the current drawing code. Run from
# anywhere after building the tests (make build); look at the pictures and review the diff before
# committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/app/shell/app_shell_tests"
pictures="$root/build/screenshots/app-main-screen"
goldens="$root/tests/app/shell/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" PROJECT_BINARY_DIR="$root/build/test" "$tests" \
  --gtest_filter='MainScreenProgram.*' >/dev/null || true
mkdir -p "$goldens"
for name in main-calculation-screen-top main-calculation-screen-scrolled main-calculation-screen-landscape \
            main-calculation-screen-landscape-dark main-calculation-screen-pad-top \
            main-calculation-screen-pad-scrolled main-calculation-screen-pad-landscape \
            main-calculation-screen-pad-landscape-dark; do
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
