#!/usr/bin/env bash
# Builds everything and runs every test.
#   tools/test.sh              the normal build
#   tools/test.sh --sanitize   the address and undefined-behaviour sanitizer build
#   tools/test.sh --release    the packager's optimised build
#   tools/test.sh --clang      the normal build with clang (when clang is installed)
# Extra arguments go to ctest (for example -R BikeRide to run matching tests).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build_args=()
ctest_args=()
for arg in "$@"; do
  case "$arg" in
    --sanitize | --release | --clang) build_args+=("$arg") ;;
    *) ctest_args+=("$arg") ;;
  esac
done

build_dir="$("$root/tools/build.sh" "${build_args[@]}" | tail -n 1)"
# Tests render offscreen and play sound into nothing: no display or sound card needed.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export ALSOFT_LOGLEVEL="${ALSOFT_LOGLEVEL:-0}"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 300 "${ctest_args[@]}"
