#!/usr/bin/env bash
# Re-records the golden replays in tests/data/replays: the scripted rider rides every level file of
# content/levels/data, and each run's replay and report are stored. Run it when a change to the
# physics, the bikes or the levels is meant to change how the levels end, then review and commit.
#   tools/record-golden-replays.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$("$root/tools/build.sh" nocturne-run)"
out="$root/tests/data/replays"
mkdir -p "$out"
rm -f "$out"/level_*.replay "$out"/level_*.json
for level_file in "$root"/content/levels/data/level_*.json; do
  name="$(basename "$level_file" .json)"
  index=$((10#${name#level_}))
  code=0
  "$build_dir/app/tools/nocturne-run" --level "$index" --bot --record "$out/$name.replay" >"$out/$name.json" || code=$?
  # 3, 4 and 5 are outcomes (failed, time-out, unfinished): recorded all the same, and said.
  case "$code" in
    0) echo "$name: finished" ;;
    3 | 4 | 5) echo "$name: the scripted rider did not finish (exit $code); recorded as it ended" ;;
    *) echo "$name: nocturne-run failed (exit $code)" >&2; exit 1 ;;
  esac
done
