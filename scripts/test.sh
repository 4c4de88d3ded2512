#!/usr/bin/env bash
# Installs the test tools, builds the rest of build/ (the same configuration
# as scripts/start.sh, so what it built is reused) and runs every test there;
# then builds the C++ unit tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, with the pictures of build/ (the picture tool is
# deterministic), and runs them again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j"$(nproc)")

"$root/scripts/build.sh" "$root/build-asan" -DKESTU_SANITIZE=ON -DKESTU_BENCH=OFF \
  -DKESTU_PICTURES_FROM="$root/build/pictures" -- kestu_unit_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
(cd "$root/build-asan" && ctest --output-on-failure -j"$(nproc)" -L unit)
