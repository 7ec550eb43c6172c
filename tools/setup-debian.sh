#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# apt-get through sudo when not root; a clear message on other systems.
# Extra package names on the command line are installed too (tools/web's).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3 libmpg123-0
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core
  libpugixml-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth xdotool time
  default-jdk-headless
  lintian appstream desktop-file-utils help2man fonts-comfortaa
  "$@"
)

missing=()
if command -v dpkg-query >/dev/null 2>&1; then
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: this is not a Debian-like system (no apt-get)."
  echo "setup: install by hand: CMake >= 3.20, a C++20 compiler, Ninja, pkg-config, SDL2 with SDL2_image,"
  echo "setup: SDL2_mixer and SDL2_ttf, fontconfig, pugixml, zlib, GoogleTest and Google Benchmark."
  exit 0
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all Debian packages are present."
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "setup: need root to install: ${missing[*]} (no sudo found)." >&2
    exit 1
  fi
fi
echo "setup: installing Debian packages: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
