#!/usr/bin/env bash
# The bash completion in a real bash, against the real program: each case is the command line typed so far
# (the last word being completed), what must be offered and what must not.
#   bash-completion.sh COMPLETION_FILE PROGRAM
set -uo pipefail
completion=$1 program=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/folder" && touch "$work/edit-script.txt" "$work/folder/inside.txt"
cd "$work" || exit 1

# shellcheck source=/dev/null
source "$completion"
complete -p tintwright >/dev/null || { echo "FAIL: the file registers no completion for tintwright"; exit 1; }

failures=0
# Cases: the words after the program | offered (space-separated) | not offered
cases=(
  "|--headless --script --quiet --resources plist|"
  "--he|--headless --help|--script plist"
  "pl|plist|--headless"
  "plist |--help|plist"
  "--device-root /tmp plist --|--help|plist"
  "--headless --script edit|edit-script.txt|folder"
  "--resources f|folder|edit-script.txt"
  "--screen 320x4|320x480|320x568"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r typed offered refused <<<"$entry"
  read -r -a words <<<"$typed"
  [[ $typed == *" " || -z $typed ]] && words+=("")
  COMP_WORDS=("$program" "${words[@]}")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tintwright
  got=" ${COMPREPLY[*]} "
  for word in $offered; do
    [[ $got == *" $word "* ]] || { echo "FAIL: 'tintwright $typed' does not offer $word: $got"; failures=$((failures + 1)); }
  done
  for word in $refused; do
    [[ $got != *" $word "* ]] || { echo "FAIL: 'tintwright $typed' offers $word: $got"; failures=$((failures + 1)); }
  done
done
[ "$failures" -eq 0 ] && echo "completion: ${#cases[@]} cases hold"
