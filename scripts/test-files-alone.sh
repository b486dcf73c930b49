#!/usr/bin/env bash
# Compiles every test file alone, syntax only, with the compile flags of the program the build put it
# in: the build compiles the files of a folder a few at a time into one program, where a name that
# one file uses without including it can come from another file compiled before it. Files already
# compiled alone in the build are left out.
#   scripts/test-files-alone.sh [build folder, default build] [jobs, default the cores] [test file...]
# Test files are named from the source root (tests/core/ClockTest.cpp); without any, every one.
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
shift $(($# < 2 ? $# : 2))
exec python3 - "$root" "$build" "$jobs" "$@" << 'EOF'
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

root, build, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3])
chosen = set(sys.argv[4:])
with open(os.path.join(build, "compile_commands.json")) as stream:
    entries = json.load(stream)

# The program's compiler command without what a syntax check has no use for: the source, the
# output, the dependency file, the compiler cache.
def command_for(entry):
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
    return kept

# Every test file includes GoogleTest, which is most of what a syntax check parses: it is parsed
# once for each set of flags, into a precompiled header that the checks of those flags start from.
# A file that includes it would see the same names whether it came first or at its own #include.
checks = []
for entry in entries:
    if not re.search(r"/tests/programs/[^/]+\.cpp$", entry["file"]):
        continue
    with open(entry["file"]) as stream:
        files = re.findall(r'^#include "(tests/[^"]+\.cpp)"$', stream.read(), re.M)
    if len(files) > 1:
        for test_file in files:
            if chosen and test_file not in chosen:
                continue
            with open(os.path.join(root, test_file)) as stream:
                uses_gtest = re.search(r"^#include <gtest/gtest\.h>", stream.read(), re.M) is not None
            checks.append((test_file, entry["directory"], command_for(entry), uses_gtest))
checks.sort()

scratch = tempfile.mkdtemp(prefix="test-files-alone-")


# Stopped from outside (test.sh ending, Ctrl-C), the precompiled headers go with the run: a `finally`
# would first wait for every check still queued. The compilers in flight are stopped by whoever
# stopped this script.
def stopped(signum, frame):
    shutil.rmtree(scratch, ignore_errors=True)
    os._exit(128 + signum)


for stop_signal in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    signal.signal(stop_signal, stopped)
headers = {}
header_lock = threading.Lock()

# The precompiled GoogleTest for a compiler command, made by the first check that needs it; None
# when it could not be made (the check then parses GoogleTest itself).
def header_for(command):
    key = tuple(command)
    with header_lock:
        if key not in headers:
            headers[key] = (threading.Lock(), [], os.path.join(scratch, "gtest%d.h" % len(headers)))
        lock, made, name = headers[key]
    with lock:
        if not made:
            with open(name, "w") as stream:
                stream.write("#include <gtest/gtest.h>\n")
            clang = "clang" in os.path.basename(command[0])
            output = name + (".pch" if clang else ".gch")
            done = subprocess.run(command + ["-x", "c++-header", name, "-o", output],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if done.returncode != 0:
                made.append(None)
            else:
                made.append(["-include-pch", output] if clang else ["-include", name])
        return made[0]

def run(check):
    test_file, directory, command, uses_gtest = check
    start = header_for(command) if uses_gtest else None
    words = command + (start or []) + ["-fsyntax-only", os.path.join(root, test_file)]
    done = subprocess.run(words, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return test_file, done.returncode, done.stdout

started = time.monotonic()
failed = 0
try:
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for test_file, status, output in pool.map(run, checks):
            # A warning counts too: batched, the compiler takes a file for a header and keeps quiet
            # about some of its own (an unused constant of the file).
            if status != 0 or output:
                failed += 1
                print("test-files-alone: %s does not compile alone cleanly:\n%s" % (test_file, output), flush=True)
finally:
    shutil.rmtree(scratch, ignore_errors=True)
print("test-files-alone: %d of %d test files compiled with others compile alone (%.0f s)"
      % (len(checks) - failed, len(checks), time.monotonic() - started))
sys.exit(1 if failed else 0)
EOF
