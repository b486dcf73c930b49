# shellcheck shell=bash
# Sourced by the tests of the CI entry: script_tree_make <source root> <scratch folder> lays out in
# the scratch folder a tree ("clone") with copies of the real .ci/run, scripts/test.sh and
# scripts/process-tree.sh, whose setup and file checks are stubs that end at once, and a folder
# "bin" to put first on PATH, where the shared compiler cache's statistics are left alone. The
# test adds its own build.sh stub, and any stub commands it needs into bin.
script_tree_make() {
  local source_root=$1 scratch=$2 stub
  mkdir -p "$scratch/clone/scripts" "$scratch/clone/.ci" "$scratch/bin"
  cp "$source_root/scripts/test.sh" "$source_root/scripts/process-tree.sh" "$scratch/clone/scripts/"
  cp "$source_root/.ci/run" "$scratch/clone/.ci/run"
  for stub in setup.sh test-files-alone.sh; do
    printf '#!/usr/bin/env bash\nexit 0\n' > "$scratch/clone/scripts/$stub"
  done
  printf '#!/bin/sh\nexit 0\n' > "$scratch/bin/ccache"
  chmod +x "$scratch/clone/scripts/"*.sh "$scratch/clone/.ci/run" "$scratch/bin/ccache"
}
