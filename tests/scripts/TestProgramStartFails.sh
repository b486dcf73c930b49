#!/usr/bin/env bash
# The start-failure check over stub test files and stub test programs: it must find a file that
# starts the program in-process by any call into its start, not only through the shared headers,
# and by any include the compiler follows to one (from the file's own folder, in angle brackets),
# and fail a file in which one test passes without the program. Runs the real check over a copy of
# the in-process headers and stub files and programs.
#   tests/scripts/TestProgramStartFails.sh [source root]
set -u
source_root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A stub test program that prints what GoogleTest prints for its tests: each fails on a display
# or in CI and skips elsewhere, except those named in CORVALE_STUB_PASSES, which pass anywhere.
cat > "$scratch/program" << 'STUB'
#!/usr/bin/env bash
status=0
for test in $CORVALE_STUB_TESTS; do
  echo "[ RUN      ] Stub.$test"
  if [[ " $CORVALE_STUB_PASSES " == *" $test "* ]]; then
    echo "[       OK ] Stub.$test (0 ms)"
  elif [ -n "${DISPLAY:-}" ] || [ -n "${CI:-}" ]; then
    echo "[  FAILED  ] Stub.$test (0 ms)"
    status=1
  else
    echo "[  SKIPPED ] Stub.$test (0 ms)"
  fi
done
exit $status
STUB
chmod +x "$scratch/program"

# Beside each case's file, one of the shared fixture's whose every test fails as it should.
printf '#!/usr/bin/env bash\nCORVALE_STUB_TESTS="A B" CORVALE_STUB_PASSES= exec "%s" "$@"\n' "$scratch/program" \
  > "$scratch/fixture"
chmod +x "$scratch/fixture"

# A tree of the real in-process headers, that file, and the case's test file and test header, whose
# texts are given; the check's outcome is compared.
while IFS='|' read -r header file tests passes expected what; do
  tree=$scratch/tree
  rm -rf "$tree"
  mkdir -p "$tree/tests/app"
  cp "$source_root/tests/app/ProgramInProcess.h" "$source_root/tests/app/ProgramInProcessTest.h" "$tree/tests/app/"
  echo '#include "tests/app/ProgramInProcessTest.h"' > "$tree/tests/app/Fixture.cpp"
  printf '%b\n' "$header" > "$tree/tests/app/StubSupport.h"
  printf '%b\n' "$file" > "$tree/tests/app/Stub.cpp"
  printf 'tests/app/Fixture.cpp=%s\ntests/app/Stub.cpp=%s\n' "$scratch/fixture" "$scratch/program" > "$scratch/programs.txt"
  output=$(CORVALE_STUB_TESTS=$tests CORVALE_STUB_PASSES=$passes \
    bash "$source_root/tests/scripts/ProgramStartFails.sh" "$tree" "$scratch/programs.txt" 2>&1)
  status=$?
  if { [ "$expected" = passes ] && [ "$status" -ne 0 ]; } || { [ "$expected" = fails ] && [ "$status" -eq 0 ]; }; then
    echo "FAILED: $what: the check ended with $status, where it $expected"
    echo "$output" | tail -8
    failures=$((failures + 1))
  fi
done << 'CASES'
|#include "tests/app/ProgramInProcessTest.h"|A B||passes|a file of the shared fixture whose every test fails
|#include "tests/app/ProgramInProcessTest.h"|A B|B|fails|a file of the shared fixture one of whose tests passes without the program
|#include "app/Application.h"\nTEST(Stub, A)\n{\n   ApplicationInit();\n}|A B|B|fails|a file that calls ApplicationInit itself, one of whose tests passes
|#include "app/Program.h"\nTEST(Stub, A)\n{\n   EXPECT_EQ(Corvale::ProgramRun(), 0);\n}|A|A|fails|a file that runs the whole program in-process, whose test passes
inline void Up()\n{\n   ApplicationInit();\n}|#include "tests/app/StubSupport.h"|A|A|fails|a file that starts it through a test header of its own, whose test passes
inline void Up()\n{\n   ApplicationInit();\n}|#include "tests/app/StubSupport.h"|A B||passes|a file that starts it through a test header of its own, whose every test fails
|#include "app/Application.h"\n// Unlike ApplicationInit(), this starts nothing.\nTEST(Stub, A)\n{\n}|A|A|passes|a file that only names the start in a comment, whose test passes
|#include "ProgramInProcessTest.h"|A B|B|fails|a file that includes the fixture from its own folder, one of whose tests passes
|#include <tests/app/ProgramInProcessTest.h>|A B|B|fails|a file that includes the fixture in angle brackets, one of whose tests passes
#  include "ProgramInProcessTest.h"|#include <tests/app/StubSupport.h>|A|A|fails|a file that includes a test header that includes the fixture from its own folder, whose test passes
CASES

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case passed"
