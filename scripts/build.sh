#!/usr/bin/env bash
# Configures build/ (or the folder given) and builds the targets named after
# "--", or everything. One configuration for start.sh and test.sh, warnings as
# errors included, so that the tests reuse what start.sh built.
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
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTU_WERROR=ON "${options[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
