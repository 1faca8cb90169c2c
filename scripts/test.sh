#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
python3 scripts/check_layers.py
scripts/build.sh
ctest --test-dir "${CENZURKA_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
