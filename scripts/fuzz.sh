#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (build-fuzz: AddressSanitizer, UndefinedBehaviorSanitizer,
# heaps on the C library heap) and runs each for a given time on a private X server.
#   scripts/fuzz.sh [seconds per target, default 60] [target...]   (default: every target)
# Ends with 1 when a target found a fault, 2 when one could not be set up or run, else 0.
# New findings land in build-fuzz/fuzz-findings/<target>/; the growing corpus in
# build-fuzz/fuzz-corpus/<target>/ (seeded from tests/fuzz/corpus/<target>/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build=$root/build-fuzz

if ! command -v clang++ > /dev/null; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  mkdir -p "$build"
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALE_FUZZ=ON \
    -DCORVALE_SANITIZE=ON -DCORVALE_MALLOC_HEAPS=ON > "$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
fi
# CORVALE_FUZZ_BUILD=0 skips the build, for several runs of this script side by side.
if [ "${CORVALE_FUZZ_BUILD:-1}" != 0 ]; then
  cmake --build "$build" --parallel "${CORVALE_FUZZ_JOBS:-3}" --target corvale_fuzzers
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/tests/fuzz/fuzz_*; do
    targets+=("${program##*/fuzz_}")
  done
fi

export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy CORVALE_HEADLESS=1
export CORVALE_FUZZ_DATA=$build/data
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in "${targets[@]}"; do
  program=$build/tests/fuzz/fuzz_$target
  corpus=$build/fuzz-corpus/$target
  findings=$build/fuzz-findings/$target
  mkdir -p "$corpus" "$findings"
  # Mesa, OpenAL and libdbus keep memory to the end of the process: leaks are looked for only in
  # the targets that open neither a window nor a sound device.
  leaks=0
  case $target in png | json | archive) leaks=1 ;; esac
  # The JSON reader's faults lie in long inputs (a nesting a hundred thousand levels deep is 100 KB),
  # which a dictionary of nesting runs reaches quickly.
  options=(-max_len=65536)
  case $target in json) options=(-max_len=1048576) ;; esac
  dictionary=$root/tests/fuzz/dictionaries/$target.dict
  if [ -f "$dictionary" ]; then
    options+=(-dict="$dictionary")
  fi
  echo "fuzz: $target for ${seconds}s"
  log=$build/fuzz-$target.log
  run_status=0
  ASAN_OPTIONS=detect_leaks=$leaks "$root/scripts/with-display.sh" "$program" -max_total_time="$seconds" "${options[@]}" -timeout=20 \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "$root/tests/fuzz/corpus/$target" > "$log" 2>&1 || run_status=$?
  # A finding is what libFuzzer wrote down as one; a target that never got to its inputs (no X
  # server, no GL, no generated data, no sound device) found nothing and fuzzed nothing.
  if [ "$run_status" -ne 0 ]; then
    if grep -q "^fuzz set-up failed\|^with-display: Xvfb did not start" "$log"; then
      echo "fuzz: $target could not be set up, so nothing was fuzzed; see $log" >&2
      [ "$status" -eq 1 ] || status=2
    elif grep -q "Test unit written to\|^==[0-9]*== \?ERROR\|^SUMMARY: " "$log"; then
      echo "fuzz: $target found a fault; see $log and $findings" >&2
      status=1
    else
      echo "fuzz: $target failed to run (status $run_status); see $log" >&2
      [ "$status" -eq 1 ] || status=2
    fi
  fi
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$log" | sed "s/^/  /" || true
done
# 1: a finding; 2: a target that could not run; 0: every target fuzzed for its time, nothing found.
exit $status
