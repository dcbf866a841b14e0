#!/usr/bin/env bash
# Side-by-side measurement against X-Moto (Debian's xmoto package), both drawn by Mesa's software
# rasteriser under Xvfb, on 1 core and on 4 cores:
#   tools/vs-xmoto.sh [CPUS...]        (default: "0" and "0-3")
# Builds the game first, then hands our binary to the comparison script (NOCTURNE_VS_XMOTO, by
# default ../shared/tools/vs-xmoto.sh beside the checkout), which installs xmoto when it is missing
# and prints one table per core set: launch to first frame, peak resident memory in a level, frames
# per second, each with the ratio ours / X-Moto. The machines are shared and noisy: compare ratios of one run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
compare="${NOCTURNE_VS_XMOTO:-$root/../shared/tools/vs-xmoto.sh}"
if [ ! -x "$compare" ] && [ ! -f "$compare" ]; then
  echo "no comparison script at $compare (set NOCTURNE_VS_XMOTO)" >&2
  exit 2
fi
build_dir="$("$root/tools/build.sh" app/nocturne)"
# A copy, so that a rebuild during the long run cannot swap the binary under it.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build_dir/app/nocturne" "$work/nocturne"
core_sets=("$@")
[ ${#core_sets[@]} -gt 0 ] || core_sets=(0 0-3)
for cores in "${core_sets[@]}"; do
  bash "$compare" "$work/nocturne" "$cores"
done
