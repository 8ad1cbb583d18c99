# shellcheck shell=bash
# Shared by the scripts that run the window under a real X server: the benchmarks and make-screenshots
# (sourced, not run).

# Starts Xvfb on a display number it picks itself, with a screen of SIZE (WIDTHxHEIGHT, 24 bits a pixel)
# and a black root, its output in WORK_DIR; sets xvfb_pid (for the caller to end) and xvfb_display
# (":N"). Returns 1, saying why, when the server does not start.
# Usage: start_xvfb WORK_DIR SIZE
start_xvfb() {
  local work=$1 size=$2
  Xvfb -displayfd 1 -screen 0 "${size}x24" -br -nolisten tcp > "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -s "$work/display" ]; then
      xvfb_display=:$(head -n 1 "$work/display")
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  return 1
}
