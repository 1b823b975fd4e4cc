#!/usr/bin/env bash
# Redraws the symbol drawings' goldens (tests/ui/symbols/scene/goldens/, and the template stamps'
# and the editing states' in tests/ui/symbols/editor/goldens/) from the current drawing code. Run from anywhere after building the tests; look at the sheets
# (build/screenshots/ui-symbols/) and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/symbols/scene/ui_symbols_scene_tests"
sheets="$root/build/screenshots/ui-symbols"
goldens="$root/tests/ui/symbols/scene/goldens"
# The comparison fails while the golden is old or missing; the sheet is written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='ValueLabelSheet.*:ValueScaleSheet.*:MemberFigureSheet.*:SymbolViewSheet.*:SceneRenderSheet.*:SceneRenderImage.*' >/dev/null || true
mkdir -p "$goldens"
cp "$sheets/value-labels.svg" "$sheets/value-scales.svg" "$sheets/member-figure.svg" "$sheets/symbol-views.svg" "$sheets"/scene-*.svg "$sheets"/scene-*.png "$goldens/"
editor="$root/build/test/tests/ui/symbols/editor/ui_symbols_editor_tests"
PROJECT_SOURCE_DIR="$root" "$editor" --gtest_filter='SymbolStampSheet.*:EditorScreens.*:HandleGlyphsSheet.*:*SupportScreens.*' >/dev/null || true
mkdir -p "$root/tests/ui/symbols/editor/goldens"
cp "$sheets/symbol-stamps.svg" "$sheets"/editor-states* "$sheets/handle-glyphs.svg" "$sheets"/symbol-palette-* \
  "$sheets"/symbol-chooser-* "$root/tests/ui/symbols/editor/goldens/"
echo "updated $goldens and the stamps' golden; review the diff"
