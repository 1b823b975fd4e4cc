#!/usr/bin/env bash
# Rewrites the document header's golden screenshots (tests/app/shell/goldens/document-header-*)
# from the current drawing code, replayed from launch through member-app --headless. Run from
# anywhere after building the tests (make build); look at the pictures and review the diff before
# committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/app/shell/app_shell_tests"
pictures="$root/build/screenshots/app-document-header"
goldens="$root/tests/app/shell/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" PROJECT_BINARY_DIR="$root/build/test" "$tests" \
  --gtest_filter='DocumentHeaderProgram.*' >/dev/null 2>&1 || true
mkdir -p "$goldens"
for name in compact-landscape compact-light compact-dark wide-light wide-dark; do
  for ext in png svg txt; do
    cp "$pictures/document-header-$name.$ext" "$goldens/document-header-$name.$ext"
  done
done
echo "updated $goldens; review the diff"
