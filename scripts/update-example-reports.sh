#!/usr/bin/env bash
# Writes the expected report.txt and result.json of every example that has a folder under
# examples/expected/ anew, with the optimised command of 'make run'. Review the diff before
# committing: the files are the reviewed answers the tests compare with.
set -euo pipefail
cd "$(dirname "$0")/.."
make --no-print-directory build/run/build.ninja
cmake --build build/run -j "${JOBS:-2}" --target member-calc
for folder in examples/expected/*/; do
  stem=$(basename "$folder")
  status=0
  MEMBER_CALC_RESOURCES="$PWD/resources" build/run/bin/member-calc "examples/$stem.json" --out "$folder" \
    > /dev/null || status=$?
  echo "$stem: exit status $status"
done
