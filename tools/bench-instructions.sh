#!/usr/bin/env bash
# Instructions per frame of each level at work in bench/level, counted by callgrind: steady
# figures on a machine whose clock is shared. Needs valgrind (Debian's package).
#   tools/bench-instructions.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/callgrind.out" \
  "$build/bench/level/bench_level" --benchmark_filter='a_level_at_work' >&2
# Each window's dump names it ("level N, F frames") and totals its instructions.
for dump in "$out"/callgrind.out.*; do
  awk '/^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); name = $0 }
       /^(summary|totals): / { total = $2 }
       END { if (name != "") { split(name, parts, ", "); frames = parts[2] + 0;
             printf "%-12s %12.0f instructions a frame\n", parts[1], total / frames } }' "$dump"
done | sort -V
