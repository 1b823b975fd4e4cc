#!/usr/bin/env bash
# Rewrites the keypad presenter's golden screenshots (tests/ui/screens/routing/goldens/: the page
# after return closed the keypad, light and dark) from the current drawing code. Run from anywhere
# after building the tests (make build); look at the pictures and review the diff before
# committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/ui/screens/routing/ui_screens_routing_tests"
pictures="$root/build/screenshots/ui-screens-routing"
goldens="$root/tests/ui/screens/routing/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" "$tests" --gtest_filter='Styles/KeypadPresenterScreens.*' >/dev/null || true
mkdir -p "$goldens"
for style in light dark; do
  for ext in png svg txt; do
    cp "$pictures/keypad-return-$style.$ext" "$goldens/keypad-return-$style.$ext"
  done
done
echo "updated $goldens; review the diff"
