#!/usr/bin/env bash
# Every ctest step of the CI entry fails when it runs no test: a build that registered none, or a
# filter that matches none, would otherwise read as a pass. The normal and the sanitizer tests run
# through one call, the thread-sanitizer tests through another, with a filter. Runs copies of the scripts over stub
# builds, each of which registers the tests a case names, and the real ctest.
#   tests/scripts/TestScriptNoTests.sh [source root]
set -u
source_root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$source_root/tests/scripts/ScriptTree.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
script_tree_make "$source_root" "$scratch"
failures=0

# A build registers the tests named for its folder (build-test, build-asan, build-tsan), each of
# which passes.
cat > "$scratch/clone/scripts/build.sh" << 'STUB'
#!/usr/bin/env bash
dir=$1
variable=CORVALE_STUB_TESTS_${dir##*/build-}
mkdir -p "$dir"
: > "$dir/CTestTestfile.cmake"
for name in ${!variable}; do
  printf 'add_test(%s "%s")\n' "$name" "$(command -v true)" >> "$dir/CTestTestfile.cmake"
done
STUB
chmod +x "$scratch/clone/scripts/build.sh"

# A case's list of test names: comma-separated, or "none".
names() {
  [ "$1" = none ] || echo "${1//,/ }"
}

# The tests each build registers, and whether the whole run passes.
while read -r normal asan tsan expected what; do
  rm -rf "$scratch/clone/build-"*
  output=$(env -u CORVALE_FUZZ_SECONDS -u CORVALE_TEST_REAPER -u CORVALE_TEST_FILES_ALONE \
    PATH="$scratch/bin:$PATH" CORVALE_STUB_TESTS_test="$(names "$normal")" \
    CORVALE_STUB_TESTS_asan="$(names "$asan")" CORVALE_STUB_TESTS_tsan="$(names "$tsan")" \
    "$scratch/clone/.ci/run" < /dev/null 2>&1)
  status=$?
  if { [ "$expected" = passes ] && [ "$status" -ne 0 ]; } || { [ "$expected" = fails ] && [ "$status" -eq 0 ]; }; then
    echo "FAILED: $what: the run ended with $status, where it $expected"
    echo "$output" | tail -15
    failures=$((failures + 1))
  fi
done << 'CASES'
test_core_A test_core_A test_core_ThreadTest,test_platform_sound_A passes every step runs its tests
none test_core_A test_core_ThreadTest fails the normal build registered no test
test_core_A test_core_A test_core_Other,test_gui_A fails the thread-sanitizer filter matches no test
CASES

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case passed"
