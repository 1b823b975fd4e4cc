#!/usr/bin/env bash
# Rewrites the golden screenshots of the documents page's runner scripts
# (tests/app/shell/goldens/documents-page-*) from the current drawing code, replayed through
# member-app --headless as the test does. Run from anywhere after building the tests (make build);
# look at the pictures and review the diff before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/build/test/tests/app/shell/app_shell_tests"
pictures="$root/build/screenshots/app-documents-page"
goldens="$root/tests/app/shell/goldens"
# The comparison fails while the goldens are old or missing; the screenshots are written first.
PROJECT_SOURCE_DIR="$root" PROJECT_BINARY_DIR="$root/build/test" "$tests" \
  --gtest_filter='MemberAppProgram.TheDocumentsPageScripts*' >/dev/null || true
mkdir -p "$goldens"
for name in documents-page-launch documents-page-remove-question documents-page-removed documents-page-dark \
            documents-page-landscape documents-page-new-design documents-page-typing documents-page-entered \
            documents-page-pad documents-page-pad-dark documents-page-pad-new-design documents-page-pad-chosen; do
  for ext in png svg txt; do
    cp "$pictures/$name.$ext" "$goldens/$name.$ext"
  done
done
echo "updated $goldens; review the diff"
