#!/usr/bin/env bash
# Rewrites the golden screenshots of the sketch editor's runner scripts
# (tests/app/shell/goldens/sketch-editor-*) from the current drawing code. Run from anywhere after
# building the tests (make build); look at the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/app/shell/app_shell_tests"
pictures="$root/build/screenshots/app-sketch-editor"
goldens="$root/tests/app/shell/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" PROJECT_BINARY_DIR="$root/build/test" "$tests" \
  --gtest_filter='SketchEditorProgram.*:MemberAppProgram.TheSketchEditorScript*' >/dev/null 2>&1 || true
mkdir -p "$goldens"
for name in sketch-editor-beside sketch-editor-opened sketch-editor-wide-light sketch-editor-wide-dark sketch-editor-wide-keypad \
            sketch-editor-entered sketch-editor-draw-panel sketch-editor-back sketch-editor-narrow-light \
            sketch-editor-narrow-dark; do
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
