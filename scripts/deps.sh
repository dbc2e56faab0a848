#!/usr/bin/env bash
# Installs the Debian packages the project needs; skips those already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git ca-certificates
  qt6-base-dev qt6-svg-dev libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libxml2-dev libcurl4-openssl-dev libssl-dev openssl libsecret-1-dev
  libcpp-httplib-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  gnome-keyring dbus dbus-x11 libsecret-tools
  clang libclang-rt-14-dev clang-format
  python3 xvfb xauth at-spi2-core python3-gi python3-pyatspi gir1.2-atspi-2.0 desktop-file-utils
  dpkg-dev file lintian appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
