# shellcheck shell=bash
# Sourced by the scripts that start long work beside themselves (test.sh and its sanitizer build):
# finds every process below the shell and stops all of them, so that nothing a run started outlives
# it. Run as a child subreaper (tree_reaper_command), the shell also inherits the processes whose
# parents end first (compilers under a stopped ninja, an X server whose test was killed): they stay
# below it, are stopped with the rest, and their CPU reaches its `times` once they are reaped.

# Runs "$@" with the child subreaper flag set, which exec keeps; without python3, as it is.
# shellcheck disable=SC2034  # used by the scripts that source this one
tree_reaper_command=()
if command -v python3 > /dev/null; then
  tree_reaper_command=(python3 -c '
import ctypes, os, sys
PR_SET_CHILD_SUBREAPER = 36
if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, ctypes.c_ulong(1), 0, 0, 0) != 0:
    print("process-tree: no child subreaper: %s" % os.strerror(ctypes.get_errno()), file=sys.stderr)
os.execvp(sys.argv[1], sys.argv[1:])')
fi

# The live processes below this shell into tree_pids, read from /proc without starting any process,
# which would be one of them; with "dead", also its children that have ended and wait to be reaped.
tree_list() {
  local -A below=()
  local stat line rest state parent pid
  for stat in /proc/[0-9]*/stat; do
    line=
    read -r line 2> /dev/null < "$stat" || continue
    pid=${line%% *}
    # The command name in parentheses may hold blanks and parentheses: the state follows the last ')'.
    rest=${line##*) }
    state=${rest%% *}
    rest=${rest#* }
    parent=${rest%% *}
    if [ "$state" != Z ] || { [ "${1:-}" = dead ] && [ "$parent" = "$$" ]; }; then
      below[$parent]+=" $pid"
    fi
  done
  tree_pids=()
  local queue=("$$")
  while [ ${#queue[@]} -gt 0 ]; do
    for pid in ${below[${queue[0]}]:-}; do
      tree_pids+=("$pid")
      queue+=("$pid")
    done
    queue=("${queue[@]:1}")
  done
}

# Stops everything below this shell. Frozen first, a round at a time until no new one turns up,
# so that none starts another or leaves its children to init meanwhile; then ended, and killed if
# still there after ten seconds; this shell reaps them, its own jobs and the orphans it inherited.
tree_stop() {
  local -A frozen=()
  local fresh pid round
  for round in 1 2 3 4 5 6 7 8 9 10; do
    tree_list
    fresh=()
    for pid in "${tree_pids[@]}"; do
      if [ -z "${frozen[$pid]:-}" ]; then
        fresh+=("$pid")
        frozen[$pid]=1
      fi
    done
    if [ ${#fresh[@]} -eq 0 ]; then
      break
    fi
    kill -STOP "${fresh[@]}" 2> /dev/null || true
  done
  if [ ${#frozen[@]} -eq 0 ]; then
    return 0
  fi
  kill -TERM "${!frozen[@]}" 2> /dev/null || true
  kill -CONT "${!frozen[@]}" 2> /dev/null || true
  local tenths
  for tenths in 100 50; do
    for ((round = 0; round < tenths; round++)); do
      tree_list
      if [ ${#tree_pids[@]} -eq 0 ]; then
        break 2
      fi
      sleep 0.1
    done
    local names=() name
    for pid in "${tree_pids[@]}"; do
      name=
      read -r name 2> /dev/null < "/proc/$pid/comm" || true
      names+=("$pid ${name:-?}")
    done
    echo "process-tree: still running $((tenths / 10)) s after being stopped, killed:" "${names[@]/%/;}" >&2
    kill -KILL "${tree_pids[@]}" 2> /dev/null || true
  done
  # bash reaps its own jobs here and the inherited orphans as their SIGCHLD comes.
  wait 2> /dev/null || true
  for ((round = 0; round < 50; round++)); do
    tree_list dead
    if [ ${#tree_pids[@]} -eq 0 ]; then
      break
    fi
    sleep 0.1
  done
}
