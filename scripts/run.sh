#!/usr/bin/env bash
# Installs what is missing, builds, lays data/ into the data root (the executables' folder) and
# starts the program. The first run creates the account ADMINISTRATOR: its password is asked on
# the terminal (or made up and printed once when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
bin=${CENZURKA_BUILD_DIR:-build}/bin
"$bin/cenzurka-cli" init
exec "$bin/cenzurka" "$@"
