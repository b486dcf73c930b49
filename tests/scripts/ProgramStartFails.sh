#!/usr/bin/env bash
# A test that brings up the program fails when the program cannot start where it has its display
# and the built data, or in CI; only without them does it skip. Each test file named runs with its
# start broken: a display that no server answers, or no display at all.
#   tests/scripts/ProgramStartFails.sh <test program>=<test file>...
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

for pair in "$@"; do
  program=${pair%%=*}
  file=${pair#*=}
  outcome_check "$program" "$file" "on a display no server answers" fails DISPLAY=":$absent"
  outcome_check "$program" "$file" "without a display in CI" fails CI=true
  outcome_check "$program" "$file" "without a display elsewhere" skips
done

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case passed"
