#!/usr/bin/env bash
# A test that brings up the program fails when the program cannot start where it has its display
# and the built data, or in CI; only without them does it skip. Every test file that brings it up
# in-process runs with its start broken (a display that no server answers, or no display at all),
# and every test of the file must fail there, or skip where skipping is allowed: a test that passes
# without the program is not seen to need it. A file brings the program up when it, or a test
# header it includes (followed to the end, each include found where the compiler finds it), calls
# into the program's start: the in-process start, ApplicationInit or ProgramRun.
#   tests/scripts/ProgramStartFails.sh <source root> <list of "<test file>=<test program>" lines>
set -u
failures=0

# A display number no X server holds.
absent=7000
while [ -e "/tmp/.X11-unix/X$absent" ]; do
  absent=$((absent + 1))
done

# Runs a file's tests in an environment; checks that every test it runs has the outcome ("fails"
# or "skips").
outcome_check() {
  local program=$1 file=$2 case=$3 expected=$4
  shift 4
  local output status ran failed skipped passed
  output=$(env -u CI -u DISPLAY "$@" "$program" --corvale_test_file="$file" 2>&1)
  status=$?
  ran=$(grep -c '^\[ RUN      \] ' <<< "$output")
  # A test's own outcome line ends with its time; the summary's do not.
  failed=$(grep -cE '^\[  FAILED  \] .* \([0-9]+ ms\)$' <<< "$output")
  skipped=$(grep -cE '^\[  SKIPPED \] .* \([0-9]+ ms\)$' <<< "$output")
  passed=$(grep -cE '^\[       OK \] .* \([0-9]+ ms\)$' <<< "$output")
  case $expected in
    fails)
      if [ "$status" -eq 0 ] || [ "$ran" -eq 0 ] || [ "$failed" -ne "$ran" ]; then
        echo "FAILED: $file $case: $failed of $ran test(s) failed, $passed passed, $skipped skipped (status $status)"
        echo "$output" | tail -5
        failures=$((failures + 1))
      fi
      ;;
    skips)
      if [ "$status" -ne 0 ] || [ "$ran" -eq 0 ] || [ "$skipped" -ne "$ran" ]; then
        echo "FAILED: $file $case: $skipped of $ran test(s) skipped, $passed passed, $failed failed (status $status)"
        echo "$output" | tail -5
        failures=$((failures + 1))
      fi
      ;;
  esac
}

source_root=$1
programs=$2
# A call into the program's start on a line that is not a comment.
start='^([^/]|/[^/])*(^|[^A-Za-z0-9_])(ProgramInProcess::Start|ApplicationInit|ProgramRun)[[:space:]]*\('
# The folders the build has the compiler search for the tests' includes, from the source root:
# every library of ours gives the root itself; the others are the system's (SDL2, yajl, Lua), where
# no test header lies.
include_folders=.
# An include is found as the compiler finds it: "name" in the including file's own folder first,
# then, as <name> is, in each include folder in turn. Only files of the test tree can start the
# program, so only those are looked for; any file there may be included, whatever its name.
files=$(cd "$source_root" && {
  find tests -type f | sed 's/^/present\t/'
  grep -rIlE "$start" tests | sed 's/^/start\t/'
  grep -rIE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]+"|<[^>]+>)' tests |
    sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">].*/include\t\1\t\2\t\3/'
} | awk -F '\t' -v folders="$include_folders" '
  # The path with its "." and ".." taken out; empty when it climbs out of the source root.
  function normal(path,    part, count, i, kept, depth, out) {
    count = split(path, part, "/")
    depth = 0
    for (i = 1; i <= count; i++) {
      if (part[i] == "" || part[i] == ".") continue
      if (part[i] == "..") {
        if (depth == 0) return ""
        depth--
        continue
      }
      kept[++depth] = part[i]
    }
    out = ""
    for (i = 1; i <= depth; i++) out = out (i > 1 ? "/" : "") kept[i]
    return out
  }
  $1 == "present" { present[$2] = 1 }
  $1 == "start" { starts[$2] = 1 }
  $1 == "include" { from[++includes] = $2; form[includes] = $3; named[includes] = $4 }
  END {
    folderCount = split(folders, folder, " ")
    for (i = 1; i <= includes; i++) {
      # A path from the file system root lies outside the source tree.
      if (named[i] ~ /^\//) continue
      found = ""
      if (form[i] == "\"") {
        own = from[i]
        sub(/\/[^\/]*$/, "", own)
        candidate = normal(own "/" named[i])
        if (candidate in present) found = candidate
      }
      for (f = 1; found == "" && f <= folderCount; f++) {
        candidate = normal(folder[f] "/" named[i])
        if (candidate in present) found = candidate
      }
      if (found != "") edges[++n] = from[i] SUBSEP found
    }
    # Whatever includes a file that starts the program starts it too, to the end of the chain.
    do {
      grew = 0
      for (i = 1; i <= n; i++) {
        split(edges[i], edge, SUBSEP)
        if ((edge[2] in starts) && !(edge[1] in starts)) { starts[edge[1]] = 1; grew = 1 }
      }
    } while (grew)
    for (file in starts) if (file ~ /\.cpp$/) print file
  }' | sort)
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
