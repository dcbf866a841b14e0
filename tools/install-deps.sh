#!/usr/bin/env bash
# Installs every Debian 12 package the project needs. Safe to run again:
# apt is only called when something is missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build pkgconf g++
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # store, data files, formatting
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libglm-dev
  # physics
  libbullet-dev
  # window, input, GL loading and Mesa's drivers (offscreen rendering uses llvmpipe)
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  # audio
  libopenal-dev
  # font baking and PNG writing, finding the font, and the font itself
  libstb-dev libfontconfig-dev fonts-dejavu-core
  # a real X server for tests that want one
  xvfb
  # checking the installed menu entry and AppStream file; the Debian package's dependencies
  desktop-file-utils appstream dpkg-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
