#!/usr/bin/env bash
# Rewrites the display settings screens' golden screenshots (tests/ui/screens/settings/goldens/)
# from the current drawing code. Run from anywhere after building the tests (make build); look at
# the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/screens/settings/ui_screens_settings_tests"
pictures="$root/build/screenshots/ui-screens-settings"
goldens="$root/tests/ui/screens/settings/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
rm -rf "$pictures"
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Screens/SettingsScreenShots.*' >/dev/null || true
mkdir -p "$goldens"
cp "$pictures"/*.png "$pictures"/*.svg "$pictures"/*.txt "$goldens"/
echo "updated $goldens; review the diff"
