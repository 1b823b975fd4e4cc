#!/usr/bin/env bash
# Rewrites the golden screenshots of the keypad, the result rows and the status text view
# (tests/ui/sketch/values/goldens/) from the current drawing code. Run from anywhere after building
# the tests (make build); look at the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/sketch/values/ui_sketch_values_tests"
goldens="$root/tests/ui/sketch/values/goldens"
# The comparisons fail while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='*Screenshots.*' >/dev/null || true
mkdir -p "$goldens"
copy() {
  for ext in png svg txt; do cp "$1/$2.$ext" "$goldens/$2.$ext"; done
}
for style in light dark; do
  for turn in portrait landscape; do
    copy "$root/build/screenshots/ui-keypad" "keypad-$style-$turn"
  done
  copy "$root/build/screenshots/ui-rows" "rows-$style"
  copy "$root/build/screenshots/ui-rows" "status-$style"
done
echo "updated $goldens; review the diff"
