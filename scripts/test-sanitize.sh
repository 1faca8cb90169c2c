#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan
# (or $CENZURKA_ASAN_BUILD_DIR) and runs the tests with CTest; arguments go to ctest
# (e.g. -R 'ini_file|xml_parser' for some of them).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CENZURKA_ASAN_BUILD_DIR:-build-asan}
# -O1 without debug information: what the sanitizers need, at half the build time.
cmake -S . -B "$build_dir" -DCENZURKA_SANITIZE=ON -DCENZURKA_WERROR=ON -DCENZURKA_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
# Chromium inside Qt WebEngine frees some of its objects with the size of another type: the
# check of sized deletes is left out; what libraries keep for the life of the process is listed
# in tests/sanitizers/lsan.supp.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizers/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" "$@"
