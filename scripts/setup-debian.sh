#!/bin/sh
# Installs everything Virenta needs to build, run and test on Debian 12.
# Safe to run again; uses sudo only when not already root.
set -eu
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config \
  qt6-base-dev qt6-svg-dev libqt6svg6-dev libgl-dev \
  mdbtools mdbtools-dev libglib2.0-dev libsqlite3-dev \
  fonts-liberation fonts-comic-neue fonts-dejavu-core fontconfig \
  xvfb xauth xdg-utils dbus-daemon at-spi2-core \
  openbox xdotool wmctrl x11-utils libxfixes-dev \
  libreoffice-writer-nogui unrtf poppler-utils hyperfine time clang \
  help2man dpkg-dev file lintian desktop-file-utils appstream

# The independent Jet reader used by the cross-checks.
if ! command -v npm >/dev/null 2>&1; then
  $SUDO apt-get install -y -qq --no-install-recommends nodejs npm
fi
here=$(cd "$(dirname "$0")/.." && pwd)
(cd "$here/tests/node" && npm ci --no-audit --no-fund --silent)
