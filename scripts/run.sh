#!/usr/bin/env bash
# Installs what is missing, builds, lays data/ into the data root (the executables' folder)
# and starts the program. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
bin=${CENZURKA_BUILD_DIR:-build}/bin
"$bin/cenzurka-cli" init
exec "$bin/cenzurka-cli" "${@:-units}"
