#!/usr/bin/env bash
# Retakes the pictures of docs/screenshots that show a scripted moment: each one a fresh player
# (its own data folder, or a copy of a player with a past: from=PAST) playing
# docs/screenshots/keys/NAME.keys (or the keys=OTHER it names, else menu.keys), pictured after the
# seconds given. Offscreen unless SDL_VIDEODRIVER says otherwise. The keys and the pictures are
# timed in real seconds; a loaded machine draws fewer frames and a ride gets less far in them, so
# the moments of a ride (the bands below most of all) may need other seconds there.
# Usage: tools/take-screenshots.sh [NAME...]   (default: all of them; needs build/app/nocturne)
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
wanted=" $* "

# play FOLDER KEYS SECONDS PICTURE ARGUMENTS...
play() {
  local folder=$1 keys=docs/screenshots/keys/$2.keys after=$3 picture=$4
  shift 4
  [[ -f $keys ]] || keys=docs/screenshots/keys/menu.keys
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null} build/app/nocturne \
    --data-dir "$folder" "$@" --keys "$keys" --screenshot "$picture" --after "$after" \
    >"$folder.log" 2>&1 || { cat "$folder.log"; return 1; }
}

# The pasts a picture can start from, made once: "tutored" rode the first level past its tutorial
# (a tutorial run keeps no time); "ridden" then finished it offline, so it holds a best time and
# the ghost of that run.
past() {
  [[ -d $scratch/past-$1 ]] && return
  case $1 in
    tutored) play "$scratch/past-tutored" first-ride 5 "$scratch/tutored.png" --level 0 ;;
    ridden)
      past tutored
      cp -r "$scratch/past-tutored" "$scratch/past-ridden"
      play "$scratch/past-ridden" finish 34 "$scratch/ridden.png" --level 0 --offline ;;
  esac
}

# shoot NAME SECONDS [keys=OTHER] [from=PAST] ARGUMENTS...
shoot() {
  local name=$1 after=$2 keys=$1
  shift 2
  if [[ $wanted != "  " && $wanted != *" $name "* ]]; then return; fi
  if [[ ${1:-} == keys=* ]]; then keys=${1#keys=}; shift; fi
  if [[ ${1:-} == from=* ]]; then
    past "${1#from=}"
    cp -r "$scratch/past-${1#from=}" "$scratch/$name"
    shift
  fi
  echo "$name: $* with $keys keys, after $after s"
  play "$scratch/$name" "$keys" "$after" "docs/screenshots/$name.png" "$@"
}

shoot level-tutorial 5 --level 0
shoot level-hud 13 --level 0
shoot level-paused 12.5 --level 1
shoot level-loading 13 --level 1
shoot level-complete 45 --level 0
shoot level-failed 69 --level 1
shoot level-time-out 198 --level 1
shoot menu-lobby 5 --scene MainMenu
shoot menu-bike-panel 6 --scene MainMenu
shoot menu-settings 6 --scene MainMenu
shoot menu-exit 6.5 --scene MainMenu

# The start-up as a phone's first start: the splash (offline, so no form comes over it), the consent
# form, the app-open advert 4 s after consent and the menu once it is closed.
shoot startup-splash 1 keys=none --offline
shoot startup-consent 1.9
shoot startup-app-open 7.5
shoot startup-menu 12
# PLAY, then RIDE in the garage: the loading screen's two banners, the interstitial, then the four
# pages of the level selection.
shoot ad-banners 6 keys=menu-levels --scene MainMenu
shoot ad-interstitial 12 keys=menu-levels --scene MainMenu
shoot menu-levels-1 14.5 keys=menu-levels --scene MainMenu
shoot menu-levels-2 17.5 keys=menu-levels --scene MainMenu
shoot menu-levels-3 19.5 keys=menu-levels --scene MainMenu
shoot menu-levels-4 21.5 keys=menu-levels --scene MainMenu
# FREE COINS in the garage: the rewarded advert counting down, then, five adverts later, the garage
# on the next bike with the 5,000 coins that buy it.
shoot ad-rewarded 12 keys=garage --scene MainMenu
shoot garage 58 --scene MainMenu
shoot demo-scene 3 keys=none --scene Demo
shoot test-track 6 --scene test-track
# The best times and the ghost: a finish of the first level, then a ride that trails its ghost
# (it starts 0.3 s later), the ghost waiting beside the bike through the countdown, and the level
# selection with the time and its medal.
shoot best-times-complete 34 keys=finish from=tutored --level 0 --offline
shoot best-times-hud 12 keys=second-ride from=ridden --level 0
shoot ghost-ride 11 keys=second-ride from=ridden --level 0
shoot ghost-countdown 5 keys=second-ride from=ridden --level 0
shoot best-times-levels 13.5 from=ridden --scene MainMenu
# One level a band, ridden flat out from the countdown up to its traps (the bike may crash there
# later): the slab sliding over a pit, an axe's gallows, a saw blade, a marathon's ramps and mines.
# Where the bike is after so many seconds depends on how fast the machine draws: retake with other
# seconds if the traps are out of the picture.
shoot levels-5-7-sliding-platform 18.9 keys=finish from=tutored --level 7
shoot levels-8-10-axe 15 keys=finish from=tutored --level 10
shoot levels-11-14-saw-blade 17.1 keys=finish from=tutored --level 13
shoot levels-15-19-marathon 16 keys=finish from=tutored --level 19
