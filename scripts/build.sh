#!/usr/bin/env bash
# Configures build/ (or the folder given) and builds the targets named after
# "--", or everything. One configuration for start.sh and test.sh, warnings as
# errors included, so that the tests reuse what start.sh built. Built as a
# unity build (sources of a target compiled together, so Qt's and GoogleTest's
# headers are read once per target, not once per file) with line tables for
# debug information (enough for backtraces and the sanitizers' reports): a
# third of the compile time of a file-by-file build with full debug information.
#
#   build.sh [DIR] [CMAKE_OPTION...] [-- TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DKESTU_WERROR=ON "${options[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
