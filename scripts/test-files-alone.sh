#!/usr/bin/env bash
# Compiles every test file alone, syntax only, with the compile flags of the program the build put it
# in: the build compiles the files of a folder a few at a time into one program, where a name that
# one file uses without including it can come from another file compiled before it. Files already
# compiled alone in the build are left out.
#   scripts/test-files-alone.sh [build folder, default build] [jobs, default the cores]
# Needs a configured build (its compile_commands.json and generated program sources). Ends with 1
# and the compiler's messages when a file does not compile alone, or warns there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
jobs=${2:-$(nproc)}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "test-files-alone: $build has no compile_commands.json; configure it first (scripts/build.sh)" >&2
  exit 1
fi
exec python3 - "$root" "$build" "$jobs" << 'EOF'
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

root, build, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3])
with open(os.path.join(build, "compile_commands.json")) as stream:
    entries = json.load(stream)

# What a syntax check has no use for: the output, the dependency file, the compiler cache.
def command_for(entry, test_file):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if os.path.basename(words[0]) == "ccache":
        words = words[1:]
    kept = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MT", "-MF", "-MQ"):
            skip = True
        elif word in ("-c", "-MD", "-MMD") or word == entry["file"]:
            pass
        else:
            kept.append(word)
    return kept + ["-fsyntax-only", test_file]

checks = []
for entry in entries:
    if not re.search(r"/tests/programs/[^/]+\.cpp$", entry["file"]):
        continue
    with open(entry["file"]) as stream:
        files = re.findall(r'^#include "(tests/[^"]+\.cpp)"$', stream.read(), re.M)
    if len(files) > 1:
        for test_file in files:
            checks.append((test_file, entry["directory"], command_for(entry, os.path.join(root, test_file))))
checks.sort()

def run(check):
    test_file, directory, command = check
    done = subprocess.run(command, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return test_file, done.returncode, done.stdout

started = time.monotonic()
failed = 0
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for test_file, status, output in pool.map(run, checks):
        # A warning counts too: batched, the compiler takes a file for a header and keeps quiet
        # about some of its own (an unused constant of the file).
        if status != 0 or output:
            failed += 1
            print("test-files-alone: %s does not compile alone cleanly:\n%s" % (test_file, output), flush=True)
print("test-files-alone: %d of %d test files compiled with others compile alone (%.0f s)"
      % (len(checks) - failed, len(checks), time.monotonic() - started))
sys.exit(1 if failed else 0)
EOF
