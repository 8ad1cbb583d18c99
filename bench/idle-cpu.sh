#!/usr/bin/env bash
# The window's processor use while idle: the editor in a real X server (Xvfb, on a display number it
# picks itself), on a temporary device root. Once start-up has settled, utime + stime of the process
# and its threads' context switches are sampled over 5 seconds (from /proc). An idle editor
# waits for events and never spins, so both should be next to zero.
# Usage: bench/idle-cpu.sh BUILD_DIR [SETTLE_SECONDS] [IDLE_SECONDS]
# With TW_BENCH_SUMMARY set to a file, also appends the figures there as a Markdown table row.
set -euo pipefail

build=$(cd "$1" && pwd)
settle=${2:-2}
idle=${3:-5}
binary=$build/bin/tintwright
# shellcheck source=bench/xvfb-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-common.sh"
command -v Xvfb >/dev/null || { echo "idle-cpu: Xvfb is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-idle-XXXXXX")
xvfb_pid=''
app_pid=''
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Wide and tall enough for the editor and its live preview side by side at full size (1280 x 1136 pixels).
start_xvfb "$work" 1920x1200 || exit 1
display=$xvfb_display

# A window size and place kept by an earlier run elsewhere must not change what is measured.
DISPLAY=$display XDG_CONFIG_HOME=$work/config "$binary" --device-root "$work/root" 2> "$work/app.log" &
app_pid=$!
sleep "$settle"
kill -0 "$app_pid" 2>/dev/null || { echo "idle-cpu: the editor exited:" >&2; cat "$work/app.log" >&2; exit 1; }

# Processor time of all the process's threads in seconds: utime + stime (fields 14 and 15 of
# /proc/PID/stat, counted after the parenthesised command name) in clock ticks, and the same to the
# nanosecond from each thread's schedstat where the kernel keeps it.
ticks_per_second=$(getconf CLK_TCK)
cpu_seconds() {
  sed 's/^.*) //' "/proc/$app_pid/stat" | awk -v hz="$ticks_per_second" '{ printf "%.3f", ($12 + $13) / hz }'
}
precise_cpu_seconds() {
  cat /proc/"$app_pid"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { if (NR) printf "%.6f", n / 1e9 }'
}
# Context switches of all its threads: each one is a wake-up.
switches() { cat /proc/"$app_pid"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }

cpu_before=$(cpu_seconds)
precise_before=$(precise_cpu_seconds)
switches_before=$(switches)
sleep "$idle"
cpu_after=$(cpu_seconds)
precise_after=$(precise_cpu_seconds)
switches_after=$(switches)
wakeups=$((switches_after - switches_before))

if [ -n "$precise_before" ]; then
  idle_seconds=$(awk -v a="$precise_before" -v b="$precise_after" 'BEGIN { printf "%.4f", b - a }')
  source_note="thread schedstat, to the nanosecond"
else
  idle_seconds=$(awk -v a="$cpu_before" -v b="$cpu_after" 'BEGIN { printf "%.2f", b - a }')
  source_note="/proc stat, in ticks of $((1000 / ticks_per_second)) ms"
fi
share=$(awk -v seconds="$idle_seconds" -v idle="$idle" 'BEGIN { printf "%.3f", 100 * seconds / idle }')
near_zero=$(awk -v share="$share" 'BEGIN { print (share < 1 ? "yes" : "NO") }')

printf 'Window idle under Xvfb (%s s after a %s s start-up; %s)\n' "$idle" "$settle" "$source_note"
printf '  %-36s %s s\n' "processor time during start-up" "$cpu_before"
printf '  %-36s %s s = %s%% of one core\n' "processor time while idle" "$idle_seconds" "$share"
printf '  %-36s %d\n' "context switches while idle" "$wakeups"
printf '  %-36s %s\n' "near zero (under 1% of a core)" "$near_zero"
if [ -n "${TW_BENCH_SUMMARY:-}" ]; then
  echo "| Window idle for ${idle} s under Xvfb | ${idle_seconds} s of processor time (${share}% of a core), $wakeups context switches | near zero: $near_zero |" >> "$TW_BENCH_SUMMARY"
fi
