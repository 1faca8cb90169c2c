#!/usr/bin/env bash
# Crash safety, long form: kills cenzurka-cli at every rename and flush of its mutating
# operations on a generated school of 204 students and at random moments, at least 1000 times,
# and checks the data after the next start. Extra arguments go to the harness (--kills N,
# --max-points M, --seed S). The last line is the summary:
#   kills N, mid-write N, damaged N, lost N, temp left N
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CENZURKA_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCENZURKA_WERROR=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target fault_injection cenzurka-cli >/dev/null
exec "$build_dir/bin/fault_injection" --long "$@"
