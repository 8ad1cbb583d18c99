#!/usr/bin/env bash
# The window's start-up under a real X server (Xvfb, on a display number it picks itself, black root):
# from the moment the editor is started until its window shows its first picture, and the process's peak
# resident memory a second later, each the median of RUNS runs (bench/window-first-frame does one run),
# every run on an empty temporary device root.
# Usage: bench/window-startup.sh BUILD_DIR [RUNS]
# With TW_BENCH_SUMMARY set to a file, also appends the figures there as a Markdown table row.
set -euo pipefail

build=$(cd "$1" && pwd)
runs=${2:-15}
binary=$build/bin/tintwright
watcher=$build/bench/window-first-frame
# shellcheck source=bench/xvfb-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-common.sh"
# shellcheck source=bench/session-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-common.sh"
command -v Xvfb >/dev/null || { echo "window-startup: Xvfb is missing" >&2; exit 1; }
[ -x "$watcher" ] || { echo "window-startup: $watcher is missing; build first (make bench)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-window-XXXXXX")
xvfb_pid=''
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" 1920x1200 || exit 1
export DISPLAY=$xvfb_display
# A window size and place kept by an earlier run elsewhere must not change what is measured.
export XDG_CONFIG_HOME=$work/config

for _ in $(seq "$runs"); do
  rm -rf "$work/root"
  if ! "$watcher" 10000 1000 "$binary" --device-root "$work/root" 2>> "$work/app.log"; then
    echo "window-startup: a run failed; its last lines:" >&2
    tail -n 5 "$work/app.log" >&2
    exit 1
  fi
done > "$work/runs"
first_frame=$(awk '{ print $2 }' "$work/runs" | median)
peak=$(awk '{ print $4 / 1024 }' "$work/runs" | median)
mapped=$(awk '{ print $6 }' "$work/runs" | median)

printf 'Window under Xvfb (medians of %s runs)\n' "$runs"
printf '  %-48s %6.1f ms\n' "started to window mapped:" "$mapped"
printf '  %-48s %6.1f ms   (goal: at most 150 ms)\n' "started to first picture in the window:" "$first_frame"
printf '  %-48s %6.1f MiB  (goal: at most 40 MiB)\n' "peak resident memory, 1 s after the first picture:" "$peak"
if [ -n "${TW_BENCH_SUMMARY:-}" ]; then
  printf '| Window under Xvfb: started to first picture / peak resident memory | %.0f ms (goal <= 150 ms) / %.1f MiB (goal <= 40 MiB) | the window mapped, not yet drawn: %.0f ms |\n' \
    "$first_frame" "$peak" "$mapped" >> "$TW_BENCH_SUMMARY"
fi
