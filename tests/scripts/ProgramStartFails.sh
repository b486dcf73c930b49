#!/usr/bin/env bash
# A test that brings up the program fails when the program cannot start where it has its display
# and the built data, or in CI; only without them does it skip. Every test file that brings it up
# in-process (it includes tests/app/ProgramInProcess.h or the fixture beside it), found in the
# sources so that none is left out, runs with its start broken: a display that no server answers,
# or no display at all.
#   tests/scripts/ProgramStartFails.sh <source root> <list of "<test file>=<test program>" lines>
set -u
failures=0

# A display number no X server holds.
absent=7000
while [ -e "/tmp/.X11-unix/X$absent" ]; do
  absent=$((absent + 1))
done

# Runs a file's tests in an environment; checks the outcome ("fails" or "skips").
outcome_check() {
  local program=$1 file=$2 case=$3 expected=$4
  shift 4
  local output status
  output=$(env -u CI -u DISPLAY "$@" "$program" --corvale_test_file="$file" 2>&1)
  status=$?
  case $expected in
    fails)
      if [ "$status" -eq 0 ] || ! grep -q '^\[  FAILED  \]' <<< "$output" || grep -q '^\[  SKIPPED \]' <<< "$output"; then
        echo "FAILED: $file $case: did not fail (status $status)"
        echo "$output" | tail -5
        failures=$((failures + 1))
      fi
      ;;
    skips)
      if [ "$status" -ne 0 ] || ! grep -q '^\[  SKIPPED \]' <<< "$output"; then
        echo "FAILED: $file $case: did not skip (status $status)"
        echo "$output" | tail -5
        failures=$((failures + 1))
      fi
      ;;
  esac
}

source_root=$1
programs=$2
files=$(cd "$source_root" &&
  grep -rlE --include='*.cpp' '^#include "tests/app/ProgramInProcess(Test)?\.h"' tests | sort)
if [ -z "$files" ]; then
  echo "FAILED: no test file brings up the program in-process: the search finds nothing"
  exit 1
fi
for file in $files; do
  program=$(awk -v file="$file" 'index($0, file "=") == 1 { print substr($0, length(file) + 2) }' "$programs")
  if [ -z "$program" ] || [ ! -x "$program" ]; then
    echo "FAILED: $file: no test program of it was built (${program:-none listed})"
    failures=$((failures + 1))
    continue
  fi
  echo "$file"
  outcome_check "$program" "$file" "on a display no server answers" fails DISPLAY=":$absent"
  outcome_check "$program" "$file" "without a display in CI" fails CI=true
  outcome_check "$program" "$file" "without a display elsewhere" skips
done

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case passed"
