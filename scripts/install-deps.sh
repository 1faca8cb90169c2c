#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program (cups-client: lp for
# printing, qt6-translations-l10n: Polish standard dialogs, clang: the fuzzing build) need; only
# the missing ones.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libxml2-dev libxslt1-dev libicu-dev libsimpleini-dev xsltproc libsodium-dev libssl-dev
  libzip-dev zip poppler-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-webengine-dev qt6-pdf-dev libgl-dev
  cups-client qt6-translations-l10n
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
