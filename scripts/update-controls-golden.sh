#!/usr/bin/env bash
# Redraws the controls sheet's golden (tests/ui/framework/controls/goldens/controls.svg) from the
# current drawing code. Run from anywhere after building the tests; look at the sheet and review
# the diff before committing it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/test"
tests="$build/tests/ui/framework/controls/ui_framework_controls_tests"
goldens="$root/tests/ui/framework/controls/goldens"
# The comparison fails while the golden is old or missing; the sheet is written first.
PROJECT_SOURCE_DIR="$root" PROJECT_BINARY_DIR="$build" "$tests" --gtest_filter='ControlsSheet.*' >/dev/null || true
mkdir -p "$goldens"
cp "$build/screenshots/ui-framework/controls.svg" "$goldens/controls.svg"
echo "updated $goldens/controls.svg; review the diff"
