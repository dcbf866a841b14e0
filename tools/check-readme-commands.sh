#!/usr/bin/env bash
# Runs every command README.md shows, in the cheap form tools/readme-commands.txt gives it, and
# fails when the README and that list disagree or a command fails. Run after tools/test.sh (the
# commands use its build/).
#   tools/check-readme-commands.sh           check the list, then run the commands
#   tools/check-readme-commands.sh --listed  only check that the list covers the README
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
list=tools/readme-commands.txt
readme=README.md

# The README's commands: the indented lines of its code blocks, and the inline `...` spans that
# start like a command (a script, a build product, an option of the game, a program run by hand).
# Lines are joined first, so a span broken across two lines reads as one.
readme_commands() {
  sed -n 's/^    \([^ |].*\)$/\1/p' "$readme"
  tr '\n' ' ' < "$readme" | grep -oE '`[^`]+`' | tr -d '`' |
    grep -E '^(tools/|build/|build-release/|\.ci/|SDL_VIDEODRIVER=|sudo |ctest |man |--)' | grep -v '/$' || true
}

declare -A cheap_form
while IFS= read -r line; do
  case "$line" in '' | '#'*) continue ;; esac
  if [[ "$line" != *"  =>  "* ]]; then
    echo "$list: a line without '  =>  ': $line" >&2
    exit 1
  fi
  cheap_form["${line%%  =>  *}"]="${line#*  =>  }"
done < "$list"

problems=0
declare -A in_readme
while IFS= read -r command; do
  in_readme["$command"]=1
  if [ -z "${cheap_form[$command]+set}" ]; then
    echo "README.md shows '$command', which $list does not list: add how to check it" >&2
    problems=1
  fi
done < <(readme_commands | sort -u)
for command in "${!cheap_form[@]}"; do
  if [ -z "${in_readme[$command]+set}" ]; then
    echo "$list lists '$command', which README.md no longer shows" >&2
    problems=1
  fi
done
[ "$problems" -eq 0 ] || exit 1
if [ "${1:-}" = "--listed" ]; then
  exit 0
fi

OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
export OUT XDG_DATA_HOME="$OUT/xdg" SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=0
# In the list's order, so a command can use what an earlier one left in $OUT.
while IFS= read -r line; do
  case "$line" in '' | '#'*) continue ;; esac
  command="${line%%  =>  *}"
  form="${cheap_form[$command]}"
  case "$form" in
    ci:*) echo "== $command  (${form#ci: })" ; continue ;;
    =) form="$command" ;;
  esac
  echo "== $command  ($form)"
  if ! bash -c "$form" >"$OUT/output" 2>&1; then
    echo "README command failed: $command" >&2
    echo "  ran: $form" >&2
    tail -n 20 "$OUT/output" >&2
    exit 1
  fi
done < "$list"
echo "Every command of README.md ran."
