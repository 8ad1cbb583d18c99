#!/usr/bin/env bash
# Peak resident memory (GNU time's maximum resident set size) of whole headless sessions, side by side:
# the editor launched and laid out alone, and a session that edits and saves (taps a colour row, the
# "Red" preset, "Select Color", waits, taps "Save Theme", waits), with the shipped catalogue and with a
# generated one of 10,000 elements. Each figure is the median of three runs.
# Usage: bench/peak-memory.sh BUILD_DIR
# With TW_BENCH_SUMMARY set to a file, also appends the figures there as a Markdown table row.
set -euo pipefail

build=$(cd "$1" && pwd)
binary=$build/bin/tintwright
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=bench/session-common.sh
source "$here/session-common.sh"
[ -x /usr/bin/time ] || { echo "peak-memory: GNU time (/usr/bin/time, Debian package time) is missing" >&2; exit 1; }
command -v jq >/dev/null || { echo "peak-memory: jq is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-memory-XXXXXX")
trap 'rm -rf "$work"' EXIT
write_generated_resources "$build/share/tintwright" "$work/generated" 10000

# The median peak in MiB of three runs of the session; the script is empty for launch alone.
peak() {
  local resources=$1 script=$2
  for _ in 1 2 3; do
    rm -rf "$work/root"
    local arguments=(--headless --device-root "$work/root" --resources "$resources")
    [ -n "$script" ] && arguments+=(--script "$script")
    /usr/bin/time -f '%M' -o "$work/rss" "$binary" "${arguments[@]}" 2>/dev/null
    [ -n "$script" ] && [ ! -s "$work/root/var/mobile/Library/biteThemes/Tintwright/Info.plist" ] \
      && { echo "peak-memory: the session saved nothing" >&2; return 1; }
    cat "$work/rss"
  done | median | awk '{ printf "%.1f MiB", $1 / 1024 }'
}

write_edit_session "$binary" "$build/share/tintwright" "$work" "$work/shipped-session.txt"
write_edit_session "$binary" "$work/generated" "$work" "$work/generated-session.txt"

shipped_launch=$(peak "$build/share/tintwright" "")
shipped_session=$(peak "$build/share/tintwright" "$work/shipped-session.txt")
generated_launch=$(peak "$work/generated" "")
generated_session=$(peak "$work/generated" "$work/generated-session.txt")

printf 'Peak resident memory, whole headless process (median of 3 runs)\n'
printf '  %-20s %-22s %s\n' "" "launch + layout" "edit and save session"
printf '  %-20s %-22s %s\n' "shipped catalogue" "$shipped_launch" "$shipped_session"
printf '  %-20s %-22s %s\n' "10,000 elements" "$generated_launch" "$generated_session"
if [ -n "${TW_BENCH_SUMMARY:-}" ]; then
  echo "| Peak resident memory, a session that edits and saves | $shipped_session (10,000 elements: $generated_session) | launch and layout alone: $shipped_launch (10,000 elements: $generated_launch) |" >> "$TW_BENCH_SUMMARY"
fi
