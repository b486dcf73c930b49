#!/usr/bin/env bash
# Installs what is missing, builds a normal and a sanitizer configuration and runs every test
# headless: tests that need a display get a private Xvfb (Mesa), sound goes to OpenAL Soft's null backend.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Whatever ends the run (the last step, a failure, a CI time limit, Ctrl-C, a hang-up), every process
# it started ends with it: the builds' cmake, ninja and compilers, ctest and its tests, the tests'
# X servers. The script runs as a child subreaper, so that even processes whose parents end first
# stay below it, to be stopped and counted; each long step runs in the background while the script
# waits, since bash would hold a trap until a foreground command ended.
source "$root/scripts/process-tree.sh"
if [ "${CORVALE_TEST_REAPER:-}" != "$$" ]; then
  if [ ${#tree_reaper_command[@]} -eq 0 ]; then
    "$root/scripts/setup.sh"
    source "$root/scripts/process-tree.sh"
  fi
  if [ ${#tree_reaper_command[@]} -gt 0 ]; then
    CORVALE_TEST_REAPER=$$ exec "${tree_reaper_command[@]}" "$BASH" "$0" "$@"
  fi
fi
step() {
  "$@" &
  wait "$!"
}
run_stop() {
  trap '' INT TERM HUP
  echo "test.sh: stopped by signal $1" >&2
  exit $((128 + $1))
}
trap 'run_stop 1' HUP
trap 'run_stop 2' INT
trap 'run_stop 15' TERM

# Every run ends, passed or failed, with what it cost: the CI machine has two cores, so CPU seconds
# / 2 estimates its wall time there, which must stay under its 45-minute budget. `times` gives the
# shell's own user and system time and then its reaped children's, which take in their own
# children's: compilers under ninja, tests under ctest, and every orphan this shell inherited.
SECONDS=0
beside_cost=
cost_report() {
  local status=$? used
  tree_stop
  # The beside build's record, which a stopped run never came to read.
  if [ -n "$beside_cost" ]; then
    rm -f "$beside_cost"
  fi
  # Into a file: `times` in a pipe or $(...) would run in a fresh subshell that has used nothing.
  used=$(mktemp) || exit "$status"
  times > "$used"
  awk -v wall="$SECONDS" '
    function seconds(text,  minutes) {
      gsub(/,/, ".", text)
      minutes = text; sub(/m.*/, "", minutes)
      sub(/^[0-9]+m/, "", text); sub(/s$/, "", text)
      return minutes * 60 + text
    }
    { user += seconds($1); sys += seconds($2) }
    END {
      cpu = user + sys
      printf "test.sh: wall time %d s (%.1f min); CPU time %.0f s (user %.0f s, system %.0f s);" \
        " on two cores about %.0f s (%.1f min, budget 45 min)\n", wall, wall / 60, cpu, user, sys, cpu / 2, cpu / 2 / 60
    }' "$used" || true
  rm -f "$used"
  exit "$status"
}
trap cost_report EXIT

# What each step cost, so that the one to make cheaper is known: CPU seconds of the children
# waited for since the previous call, and the wall time it took.
phase_cpu_before=0
phase_wall_before=0
phase_cpu_last=0
phase_cost() {
  local used now
  used=$(mktemp) || return 0
  times > "$used"
  now=$(awk 'NR == 2 {
      for (i = 1; i <= 2; i++) { t = $i; gsub(/,/, ".", t); m = t; sub(/m.*/, "", m); sub(/^[0-9]+m/, "", t); sub(/s$/, "", t); s += m * 60 + t }
      printf "%.0f", s }' "$used")
  rm -f "$used"
  phase_cpu_last=$((now - phase_cpu_before))
  echo "test.sh: $1 took $phase_cpu_last CPU s in $((SECONDS - phase_wall_before)) s"
  if [ -n "${CCACHE_BASEDIR:-}" ]; then
    ccache --print-stats 2> /dev/null | awk '
      $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
      $1 == "cache_miss" { misses = $2 }
      END { printf "test.sh: compiler cache so far: %d hits, %d misses\n", hits, misses }' || true
  fi
  phase_cpu_before=$now
  phase_wall_before=$SECONDS
}
step "$root/scripts/setup.sh"

export ALSOFT_DRIVERS=null
export SDL_AUDIODRIVER=dummy
export CORVALE_HEADLESS=1
jobs=$(nproc)

# Build-time options for these throw-away configurations: line tables only (-g1) keep file and
# line in sanitizer reports and cut compile, link and disk time by about a quarter; lld links the
# many test executables in a third of the time of the default linker.
ci_options=(
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  "-DCMAKE_C_FLAGS_DEBUG=-g1" "-DCMAKE_CXX_FLAGS_DEBUG=-g1"
)
if command -v ld.lld > /dev/null; then
  ci_options+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
fi
# A compiler cache: a run after an earlier one on the same machine, in any clone, compiles only
# what changed. Paths are taken relative to the clone so that clones share objects.
if command -v ccache > /dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/root}/.cache/corvale-ccache}
  export CCACHE_BASEDIR=$root
  export CCACHE_NOHASHDIR=true
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-12G}
  ci_options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  ccache --zero-stats > /dev/null || true
fi

# Twice as many test files as cores: the window tests spend much of their time waiting for the
# program's animations and deals, and one test per core left a two-core machine half idle. Every
# ctest step fails when it runs no test: a build that registered none, or a filter that takes none,
# would read as a pass.
run_ctest() {
  local dir=$1
  step ctest --test-dir "$dir" --no-tests=error --output-on-failure -j "$((2 * jobs))" --timeout 600
}

step "$root/scripts/build.sh" "$root/build-test" "${ci_options[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALE_BENCH=ON
phase_cost "the normal build"

# CORVALE_TEST_FILES_ALONE=1 also compiles each test file that the build compiled together with
# others alone: there, a name that one file uses without including it can come from another file of
# its program. Syntax only, with GoogleTest parsed once; a file that does not compile alone fails the
# run once the tests are done. It costs about 380 CPU s, which a cold two-core CI run has no room
# for beside everything else.
alone_status=0
if [ "${CORVALE_TEST_FILES_ALONE:-0}" = 1 ]; then
  step "$root/scripts/test-files-alone.sh" "$root/build-test" "$jobs" || alone_status=$?
  phase_cost "the test files compiled alone"
fi

# The sanitizer builds take the art, fonts, sounds and speech the normal build made instead of
# building the tools again and running them under the sanitizers. -O1, as the sanitizers' own
# advice has it: it builds about as fast as -O0 and runs the tests two to four times faster;
# assertions stay on. Clang compiles with AddressSanitizer and UndefinedBehaviorSanitizer in about
# half the time GCC takes, with the same sanitizers.
sanitizer_compiler=()
if command -v clang++ > /dev/null; then
  sanitizer_compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
sanitizer_build=("$root/scripts/build.sh" "$root/build-asan" "${ci_options[@]}" "${sanitizer_compiler[@]}"
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
  -DCORVALE_SANITIZE=ON -DCORVALE_MALLOC_HEAPS=ON -DCORVALE_ASSETS_FROM="$root/build-test")
# The sanitizer build starts beside the normal tests, at the lowest priority and one job a core:
# the window tests wait on the program's animations, and the last long files run alone at the end,
# so the tests leave part of the cores idle that the build takes. In the same session as the tests,
# since the kernel may schedule each session as a group, within which alone a niceness counts. Once
# the tests are done it is stopped, keeping what it finished, and run on at normal priority: at the
# lowest it would get next to nothing of a machine that something else keeps busy. Stopped, it
# stops and reaps all it started (as a subreaper, the compilers that ninja leaves too) and writes
# down its own wall and CPU time, which this shell's `times` holds only together with the tests'.
beside_cost=$(mktemp)
CORVALE_BUILD_JOBS=$jobs nice -n 19 "${tree_reaper_command[@]}" "$BASH" -c '
  source "$1/scripts/process-tree.sh"
  cost=$2
  shift 2
  SECONDS=0
  record() { { echo "$SECONDS"; times; } > "$cost"; }
  trap "tree_stop; record; exit 129" HUP
  trap "tree_stop; record; exit 143" TERM
  status=0
  "$@" &
  wait "$!" || status=$?
  tree_stop
  record
  exit "$status"' sanitizer-build-beside "$root" "$beside_cost" "${sanitizer_build[@]}" \
  > "$root/build-asan-beside.log" 2>&1 &
sanitizer_build_beside=$!
tests_status=0
run_ctest "$root/build-test" || tests_status=$?
kill -TERM "$sanitizer_build_beside" 2> /dev/null || true
wait "$sanitizer_build_beside" 2> /dev/null || true
phase_cost "the normal tests, with the sanitizer build beside them"
awk -v both="$phase_cpu_last" '
  NR == 1 { wall = $1 }
  NR >= 2 {
    for (i = 1; i <= 2; i++) { t = $i; gsub(/,/, ".", t); m = t; sub(/m.*/, "", m); sub(/^[0-9]+m/, "", t); sub(/s$/, "", t); cpu += m * 60 + t }
  }
  END {
    if (NR >= 3) {
      tests = both - cpu < 0 ? 0 : both - cpu
      printf "test.sh: of which the sanitizer build beside them took %.0f CPU s in %d s, the normal tests %.0f CPU s\n", cpu, wall, tests
    } else {
      print "test.sh: the sanitizer build beside the tests wrote down no cost"
    }
  }' "$beside_cost" || true
rm -f "$beside_cost"
if [ "$tests_status" -ne 0 ]; then
  exit "$tests_status"
fi
echo "test.sh: what the sanitizer build did beside the normal tests:"
cat "$root/build-asan-beside.log"
step "${sanitizer_build[@]}"
phase_cost "the rest of the sanitizer build"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
run_ctest "$root/build-asan"
phase_cost "the sanitizer tests"

# ThreadSanitizer over what runs threads: the thread wrapper, the sound manager's threads (and the
# log's lock they share) and the loader. Only those tests, to keep the run short.
tsan_targets=(test_core_ThreadTest)
for folder in sound loader; do
  for source in "$root"/tests/platform/$folder/*.cpp; do
    tsan_targets+=("test_platform_${folder}_$(basename "$source" .cpp)")
  done
done
# Each of those files is compiled alone there, so that its program bears its name.
CORVALE_BUILD_TARGETS="${tsan_targets[*]}" step "$root/scripts/build.sh" "$root/build-tsan" "${ci_options[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALE_SANITIZE_THREAD=ON -DCORVALE_ASSETS_FROM="$root/build-test" \
  -DCORVALE_TEST_BATCH_FILES=1
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp}
step ctest --test-dir "$root/build-tsan" --no-tests=error --output-on-failure -j "$jobs" --timeout 600 \
  -R '^(test_core_ThreadTest$|test_platform_sound_|test_platform_loader_)'

# CORVALE_FUZZ_SECONDS=N also runs every fuzz target for N seconds (clang, in build-fuzz).
if [ -n "${CORVALE_FUZZ_SECONDS:-}" ]; then
  step "$root/scripts/fuzz.sh" "$CORVALE_FUZZ_SECONDS"
fi

if [ "$alone_status" -ne 0 ]; then
  echo "test.sh: some test files do not compile alone (see above)" >&2
  exit "$alone_status"
fi
