#!/usr/bin/env bash
# Builds the Debian package from the Release build, then checks it: unpacked
# into a temporary folder, its files, menu entry and AppStream file pass the
# install check and the menu entry's command starts the game offscreen; apt
# confirms its dependencies resolve on this system. Prints the package's path.
#   tools/package.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build_dir="$("$root/tools/build.sh" --release | tail -n 1)"
packages="$build_dir/packages"
rm -rf "$packages"
cpack --config "$build_dir/CPackConfig.cmake" -B "$packages" >&2
deb="$(find "$packages" -maxdepth 1 -name 'nocturne_*.deb' -print -quit)"
if [ -z "$deb" ]; then
  echo "package.sh: cpack wrote no .deb into $packages" >&2
  exit 1
fi

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked/root"
version="$(dpkg-deb -f "$deb" Version)"
SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=0 \
  cmake -DPREFIX="$unpacked/root/usr" -DAPP_ID="$(sed -n 's/^Icon=//p' "$unpacked"/root/usr/share/applications/*.desktop)" \
  -DVERSION="$version" -P "$root/app/desktop/check_install.cmake" >&2
apt-get install --simulate --quiet "$deb" >/dev/null
echo "$deb"
