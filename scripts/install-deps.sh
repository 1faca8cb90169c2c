#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program (libqt6svg6: the SVG
# pictures of the windows, cups-client: lp for printing, poppler-utils: pdfunite joins the PDFs
# of a class printed in several jobs, nlohmann-json3-dev: the export answers files of
# cenzurka-cli, qt6-translations-l10n: Polish standard dialogs, fonts-liberation2: faces with the
# letter widths of the forms' Times New Roman and Arial, openssh-server: the SFTP server
# of the download tests, clang: the fuzzing build, firebird3.0-*: the database imports and their private
# test server, libxml2-utils, unzip, time, bc: the baselines of bench/run.sh) need; only the
# missing ones.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git python3
  libxml2-dev libxslt1-dev libicu-dev libsimpleini-dev xsltproc libsodium-dev
  libzip-dev zlib1g-dev zip poppler-utils libxlsxwriter-dev libfreexl-dev libcli11-dev libssh-dev openssh-server
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-webengine-dev qt6-pdf-dev libqt6svg6 libgl-dev libfontconfig-dev
  cups-client qt6-translations-l10n fonts-liberation2
  clang libclang-rt-14-dev
  firebird3.0-server firebird3.0-utils firebird-dev
  libxml2-utils unzip time bc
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
  # The server package asks for the SYSDBA password of its own service, which never starts here.
  echo "firebird3.0-server shared/firebird/sysdba_password/first_install password masterkey" |
    "${sudo_cmd[@]}" debconf-set-selections
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
