#!/usr/bin/env bash
# Installs what is missing, then configures and builds the project.
#   tools/build.sh [--sanitize] [--build-dir DIR] [ninja targets...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

sanitize=OFF
build_dir="$root/build"
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize=ON; build_dir="$root/build-sanitize" ;;
    --build-dir) build_dir="$2"; shift ;;
    *) targets+=("$1") ;;
  esac
  shift
done

# Progress goes to stderr; the one line on stdout is the build directory, for the other scripts.
"$root/tools/install-deps.sh" >&2
cmake -S "$root" -B "$build_dir" -G Ninja -DNOCTURNE_SANITIZE="$sanitize" >&2
ninja -C "$build_dir" "${targets[@]}" >&2
echo "$build_dir"
