#!/usr/bin/env bash
# Retakes the pictures of docs/screenshots that show a scripted moment: each one a fresh player
# (its own data folder) playing docs/screenshots/keys/NAME.keys (menu.keys where it has none),
# pictured after the seconds given. Offscreen unless SDL_VIDEODRIVER says otherwise.
# Usage: tools/take-screenshots.sh [NAME...]   (default: all of them; needs build/app/nocturne)
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
wanted=" $* "

# shoot NAME SECONDS ARGUMENTS...
shoot() {
  local name=$1 after=$2
  shift 2
  if [[ $wanted != "  " && $wanted != *" $name "* ]]; then return; fi
  local keys=docs/screenshots/keys/$name.keys
  [[ -f $keys ]] || keys=docs/screenshots/keys/menu.keys
  echo "$name: $* --keys $keys, after $after s"
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null} build/app/nocturne \
    --data-dir "$scratch/$name" "$@" --keys "$keys" --screenshot "docs/screenshots/$name.png" --after "$after" \
    >"$scratch/$name.log" 2>&1 || { cat "$scratch/$name.log"; return 1; }
}

shoot level-tutorial 5 --level 0
shoot level-hud 13 --level 0
shoot level-paused 12.5 --level 1
shoot level-loading 13 --level 1
shoot level-complete 45 --level 0
shoot level-failed 69 --level 1
shoot menu-lobby 5 --scene MainMenu
shoot menu-bike-panel 6 --scene MainMenu
shoot menu-settings 6 --scene MainMenu
shoot menu-exit 6.5 --scene MainMenu
shoot garage 5 --scene "Bike Selection"
