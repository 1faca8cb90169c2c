#!/usr/bin/env bash
# Installs what is missing, builds, lays data/ into the data root (the executables' folder) and
# starts the program. The first run creates the account ADMINISTRATOR: its password is asked on
# the terminal (or made up and printed once on the terminal when stdin is not one).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
bin=${CENZURKA_BUILD_DIR:-build}/bin
# The administrator's password is asked on the terminal; without one it comes on stdin.
if [[ -t 0 ]]; then
  "$bin/cenzurka-cli" init
else
  "$bin/cenzurka-cli" init --admin-password-stdin
fi
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
  echo "Cenzurka jest programem okienkowym: uruchom scripts/run.sh na pulpicie graficznym" \
    "albo na wirtualnym ekranie: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
exec "$bin/cenzurka" "$@"
