#!/usr/bin/env bash
# Rewrites the document header's golden screenshots (tests/app/shell/goldens/) from the current
# drawing code. Run from anywhere after building the tests (make build); look at the pictures and
# review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/app/shell/app_shell_tests"
pictures="$root/build/screenshots/app-document-header"
goldens="$root/tests/app/shell/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='DocumentHeaderScript.*' >/dev/null 2>&1 || true
mkdir -p "$goldens"
for row in compact wide; do
  for style in light dark; do
    for ext in png svg txt; do
      cp "$pictures/document-header-$row-$style.$ext" "$goldens/document-header-$row-$style.$ext"
    done
  done
done
echo "updated $goldens; review the diff"
