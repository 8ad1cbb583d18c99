#!/usr/bin/env bash
# The window's processor use while idle: the editor in a real X server (Xvfb, on a display number it
# picks itself), on a temporary device root. Once start-up has settled, utime + stime of the process
# (/proc/PID/stat) and its context switches (/proc/PID/status) are sampled over 5 seconds. An idle editor
# waits for events and never spins, so both should be next to zero.
# Usage: bench/idle-cpu.sh BUILD_DIR [SETTLE_SECONDS] [IDLE_SECONDS]
set -euo pipefail

build=$(cd "$1" && pwd)
settle=${2:-2}
idle=${3:-5}
binary=$build/tintwright
command -v Xvfb >/dev/null || { echo "idle-cpu: Xvfb is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-idle-XXXXXX")
xvfb_pid= app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 1 -screen 0 800x1200x24 -nolisten tcp > "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "idle-cpu: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
display=:$(head -n 1 "$work/display")

DISPLAY=$display "$binary" --device-root "$work/root" 2> "$work/app.log" &
app_pid=$!
sleep "$settle"
kill -0 "$app_pid" 2>/dev/null || { echo "idle-cpu: the editor exited:" >&2; cat "$work/app.log" >&2; exit 1; }

ticks_per_second=$(getconf CLK_TCK)
# utime + stime in clock ticks: fields 14 and 15, counted after the parenthesised command name.
cpu_ticks() { sed 's/^.*) //' "/proc/$app_pid/stat" | awk '{ print $12 + $13 }'; }
switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$app_pid/status"; }

startup_ticks=$(cpu_ticks)
ticks_before=$startup_ticks switches_before=$(switches)
sleep "$idle"
ticks_after=$(cpu_ticks) switches_after=$(switches)

awk -v startup="$startup_ticks" -v before="$ticks_before" -v after="$ticks_after" -v hz="$ticks_per_second" \
    -v idle="$idle" -v settle="$settle" -v sw=$((switches_after - switches_before)) 'BEGIN {
  seconds = (after - before) / hz
  printf "Window idle under Xvfb (%s s after a %s s start-up; clock tick %.0f ms)\n", idle, settle, 1000 / hz
  printf "  %-36s %.2f s\n", "processor time during start-up", startup / hz
  printf "  %-36s %.2f s  = %.2f%% of one core\n", "processor time while idle", seconds, 100 * seconds / idle
  printf "  %-36s %d\n", "context switches while idle", sw
  printf "  %-36s %s\n", "near zero (under 1% of a core)", (100 * seconds / idle < 1 ? "yes" : "NO")
}'
