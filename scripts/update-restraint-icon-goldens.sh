#!/usr/bin/env bash
# Redraws the sketch editor's restraint icon sheets (tests/ui/sketch/frame/goldens/restraint-icons-
# light.svg and -dark.svg) from the current drawing code. Run from anywhere after building the
# tests (make build); look at the pictures (build/screenshots/ui-sketch/) and review the diff
# before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/sketch/frame/ui_sketch_frame_tests"
pictures="$root/build/screenshots/ui-sketch"
goldens="$root/tests/ui/sketch/frame/goldens"
# The comparison fails while the goldens are old or missing; the documents are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='SketchToolbarIcons.TheIconSheet*' >/dev/null || true
mkdir -p "$goldens"
for style in light dark; do
  cp "$pictures/restraint-icons-$style.svg" "$goldens/restraint-icons-$style.svg"
done
echo "updated $goldens; review the diff"
