#!/usr/bin/env bash
# Rewrites the golden screenshots of the display settings as the headless runner shows them
# (tests/app/shell/goldens/display-settings-*) from the current drawing code: the phone's run from
# its test's first page, the pad's through member-app --headless from launch. Run from anywhere
# after building the tests (make build); look at the pictures and review the diff before
# committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/app/shell/app_shell_tests"
pictures="$root/build/screenshots/app-display-settings"
goldens="$root/tests/app/shell/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" PROJECT_BINARY_DIR="$root/build/test" "$tests" \
  --gtest_filter='DisplaySettings*' >/dev/null 2>&1 || true
mkdir -p "$goldens"
for name in phone-feet phone-digits phone-format phone-flag phone-group phone-dark pad-about-light pad-about-dark; do
  for ext in png svg txt; do
    cp "$pictures/display-settings-$name.$ext" "$goldens/display-settings-$name.$ext"
  done
done
echo "updated $goldens; review the diff"
