#!/usr/bin/env bash
# Rewrites the golden screenshots of the section picker's headless-runner example
# (examples/ui/section-picker.jsonl) in tests/app/shell/goldens/, replayed through member-app
# --headless as the test does. Run from anywhere after building the tests (make build); look at the
# pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/app/shell/app_shell_tests"
pictures="$root/build/screenshots/app-section-picker"
goldens="$root/tests/app/shell/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
rm -rf "$pictures"
PROJECT_SOURCE_DIR="$root" PROJECT_BINARY_DIR="$root/build/test" "$tests" \
  --gtest_filter='SectionPickerProgram.*' >/dev/null || true
mkdir -p "$goldens"
cp "$pictures"/*.png "$pictures"/*.svg "$pictures"/*.txt "$goldens"/
echo "updated $goldens; review the diff"
