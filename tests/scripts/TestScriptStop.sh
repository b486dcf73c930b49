#!/usr/bin/env bash
# The CI entry (.ci/run, scripts/test.sh) stopped from outside leaves none of its processes running
# and ends with the signal's status; run to its end, it leaves none either, and its cost lines count
# the CPU of the sanitizer build begun beside the tests, even of the processes that outlived their
# parents. Runs copies of the scripts in a scratch tree whose setup, build and ctest are stubs that
# start long sleeps in process groups and sessions of their own, as ninja, the compilers and the
# tests' X servers are, and leave a mark once they have. Every wait has a deadline of its own, well
# inside the entry's time limit, and waits on a mark, not on CPU: a loaded machine gives a process
# its start at once, and a niced one its CPU late or never.
#   tests/scripts/TestScriptStop.sh [source root]
set -u
source_root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
scratch=$(mktemp -d)
failures=0
run=

# Every process of a run carries this in its environment, wherever it went in the process tree.
token=test-script-stop-$$-$RANDOM

finish() {
  # Nothing of a failed case may outlive the test either.
  local pids
  pids=$(run_pids)
  if [ -n "$pids" ]; then
    # shellcheck disable=SC2086
    kill -KILL $pids 2> /dev/null
  fi
  rm -rf "$scratch"
}
trap finish EXIT

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The processes whose environment holds this run's token, read by one grep: a process started for
# each of the machine's processes cost seconds a look.
run_pids() {
  local environ pid
  for environ in $(grep -lsxzF "CORVALE_STUB_RUN=$token" /proc/[0-9]*/environ); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    if [ "$pid" != "$$" ]; then
      echo "$pid"
    fi
  done
}

# Waits up to the given seconds for a file to exist.
file_wait() {
  local deadline=$((SECONDS + $2))
  while [ ! -e "$1" ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
  done
  [ -e "$1" ]
}

# The scratch tree: the real scripts under test, stub steps beside them.
source "$source_root/tests/scripts/ScriptTree.sh"
script_tree_make "$source_root" "$scratch"
tree=$scratch/clone
mkdir -p "$scratch/marks"
# The sanitizer build begun beside the tests starts a process in a group of its own that marks its
# start and then waits, as a compiler under ninja does; under "pass" that process first burns a
# second of CPU, for the cost lines to count. Every other build ends at once.
cat > "$tree/scripts/build.sh" << 'EOF'
#!/usr/bin/env bash
marks=$CORVALE_STUB_MARKS
case $1 in
  */build-asan)
    if [ -e "$marks/started" ]; then
      exit 0
    fi
    set -m
    bash -c 'ticks=0
      until [ "$CORVALE_STUB_SCENARIO" != pass ] || [ "$ticks" -ge 100 ]; do
        for i in {1..2000}; do :; done
        read -r line < /proc/$$/stat
        set -- ${line##*) }
        ticks=$((${12} + ${13}))
      done
      touch "$0/started"
      exec sleep 1000' "$marks" &
    sleep 1000 &
    set +m
    wait
    ;;
esac
exit 0
EOF
# The run starts that build at the lowest priority, which is not what is tested here: beside a
# loaded machine's work it would get its second of CPU minutes late.
cat > "$scratch/bin/nice" << 'EOF'
#!/usr/bin/env bash
if [ "$1" = -n ]; then
  shift 2
fi
exec "$@"
EOF
# The normal tests: a test in a process group of its own and an X server whose starter has gone,
# in a session of its own; under "stop" they run until stopped, under "pass" they end once the
# sanitizer build beside them has burned its CPU and marked its start. Every other ctest passes at
# once.
cat > "$scratch/bin/ctest" << 'EOF'
#!/usr/bin/env bash
marks=$CORVALE_STUB_MARKS
case "$*" in
  *build-test*)
    set -m
    sleep 1000 &
    set +m
    (setsid sleep 1000 &)
    touch "$marks/testing"
    if [ "$CORVALE_STUB_SCENARIO" = pass ]; then
      until [ -e "$marks/started" ]; do sleep 0.1; done
      kill %1
      exit 0
    fi
    wait
    ;;
esac
exit 0
EOF
chmod +x "$tree/scripts/build.sh" "$scratch/bin/"*

# Starts the run in a process group of its own, as a shell's job is, so that a signal to the group
# is what a Ctrl-C at a terminal sends.
run_start() {
  rm -f "$scratch/marks/"*
  rm -rf "$scratch/tmp"
  mkdir "$scratch/tmp"
  set -m
  env -u CORVALE_FUZZ_SECONDS -u CORVALE_TEST_REAPER PATH="$scratch/bin:$PATH" CORVALE_STUB_RUN="$token" \
    TMPDIR="$scratch/tmp" \
    CORVALE_STUB_MARKS="$scratch/marks" CORVALE_STUB_SCENARIO="$1" "${@:2}" > "$scratch/output" 2>&1 &
  run=$!
  set +m
}

# The run's status once it ends, or 255 if it has not in the given seconds.
run_wait() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$run" 2> /dev/null && [ "$(cut -d ' ' -f 3 "/proc/$run/stat" 2> /dev/null)" != Z ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      return 255
    fi
    sleep 0.1
  done
  wait "$run"
}

nothing_left_check() {
  local left
  left=$(run_pids)
  if [ -n "$left" ]; then
    # shellcheck disable=SC2086
    fail "$1: left running: $(ps -o pid=,pgid=,sid=,args= -p "$(echo $left | tr ' ' ,)" 2> /dev/null | tr '\n' ';')"
  fi
  # Nor any of its temporary files: CI runs again and again on one disk.
  left=$(ls -A "$scratch/tmp")
  if [ -n "$left" ]; then
    fail "$1: left in the temporary folder: $(echo $left)"
  fi
}

# Stopped from outside: the signal, to whom, and the status the run must end with.
while read -r signal whom expected; do
  name="$signal to the $whom"
  run_start stop "$tree/.ci/run"
  if ! file_wait "$scratch/marks/testing" 60 || ! file_wait "$scratch/marks/started" 60; then
    fail "$name: the stub steps never started"
    cat "$scratch/output"
  fi
  case $whom in
    script) kill -s "$signal" "$run" ;;
    group) kill -s "$signal" -- "-$run" ;;
  esac
  run_wait 60
  status=$?
  if [ "$status" -ne "$expected" ]; then
    fail "$name: ended with $status, not $expected"
    cat "$scratch/output"
  fi
  nothing_left_check "$name"
  grep -q "^test.sh: wall time" "$scratch/output" || fail "$name: no cost line"
done << 'EOF'
TERM script 143
HUP script 129
INT group 130
TERM group 143
EOF

# A CI time limit, as in `timeout 10 .ci/run`: timeout ends with 124 and nothing of the run is left.
run_start stop timeout 10 "$tree/.ci/run"
run_wait 60
status=$?
if [ "$status" -ne 124 ]; then
  fail "a time limit: ended with $status, not 124"
  cat "$scratch/output"
fi
nothing_left_check "a time limit"

# Run to its end: nothing is left, and the sanitizer build's second of CPU, burned in a process that
# its stopped parent left behind, is in its step line and in the total.
run_start pass "$tree/.ci/run"
run_wait 150
status=$?
if [ "$status" -ne 0 ]; then
  fail "a whole run: ended with $status, not 0"
  cat "$scratch/output"
fi
nothing_left_check "a whole run"
beside=$(sed -n 's/^test.sh: of which the sanitizer build beside them took \([0-9]*\) CPU s.*/\1/p' "$scratch/output")
total=$(sed -n 's/^test.sh: wall time .*; CPU time \([0-9]*\) s .*/\1/p' "$scratch/output")
if [ -z "$beside" ] || [ "$beside" -lt 1 ] || [ -z "$total" ] || [ "$total" -lt "$beside" ]; then
  fail "a whole run: the sanitizer build's CPU is not counted (beside: '${beside}' s, total: '${total}' s)"
  cat "$scratch/output"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case passed"
