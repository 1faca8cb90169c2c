#!/usr/bin/env bash
# Configures and builds into ./build (or $CENZURKA_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CENZURKA_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCENZURKA_WERROR=ON "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
