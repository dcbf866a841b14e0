#!/usr/bin/env bash
# Builds the game and starts it. Arguments go to the game (see `--help`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$("$root/tools/build.sh" nocturne | tail -n 1)"
exec "$build_dir/app/nocturne" "$@"
