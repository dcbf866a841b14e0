#!/usr/bin/env bash
# Installs what is missing, then configures and builds the project, warnings as errors.
#   tools/build.sh [--sanitize | --release | --clang] [--build-dir DIR] [ninja targets...]
#   --sanitize   the address and undefined-behaviour sanitizer build, in build-sanitize/
#   --release    the packager's optimised build (-O3), in build-release/
#   --clang      the normal build with clang instead of g++, in build-clang/ (clang is not
#                among the packages we install: Debian's pulls in a few hundred megabytes)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

sanitize=OFF
build_type=RelWithDebInfo
build_dir="$root/build"
compilers=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize=ON; build_dir="$root/build-sanitize" ;;
    --release) build_type=Release; build_dir="$root/build-release" ;;
    --clang) compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++); build_dir="$root/build-clang" ;;
    --build-dir) build_dir="$2"; shift ;;
    *) targets+=("$1") ;;
  esac
  shift
done

# Progress goes to stderr; the one line on stdout is the build directory, for the other scripts.
"$root/tools/install-deps.sh" >&2
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DNOCTURNE_SANITIZE="$sanitize" \
  -DNOCTURNE_WARNINGS_AS_ERRORS=ON "${compilers[@]}" >&2
ninja -C "$build_dir" "${targets[@]}" >&2
echo "$build_dir"
