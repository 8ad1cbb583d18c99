#!/usr/bin/env bash
# Start-up of the whole process, headless, timed by hyperfine side by side:
#   --version                       the process alone: loading and linking the program and its libraries;
#   --headless                      launches the editor, lays it out once and exits (no drawing);
#   --headless + screenshot         the same, then draws the first frame and writes it as a PNG.
# Every run starts on an empty temporary device root.
# Usage: bench/process-startup.sh BUILD_DIR [RUNS]
# With TW_BENCH_SUMMARY set to a file, also appends the figures there as a Markdown table row.
set -euo pipefail

build=$(cd "$1" && pwd)
runs=${2:-30}
binary=$build/bin/tintwright
command -v hyperfine >/dev/null || { echo "process-startup: hyperfine is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-startup-XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "screenshot $work/first-frame.png" > "$work/first-frame.txt"

hyperfine --style basic --warmup 3 --runs "$runs" --export-json "$work/times.json" \
  --prepare "rm -rf '$work/root'" \
  -n "process alone (--version)" "'$binary' --version" \
  -n "launch + layout (--headless)" "'$binary' --headless --device-root '$work/root' 2>/dev/null" \
  -n "launch + layout + first frame drawn and written" \
     "'$binary' --headless --device-root '$work/root' --script '$work/first-frame.txt' 2>/dev/null"

echo
jq -r '
  "Whole-process start-up, headless (hyperfine medians of \(.results[0].times | length) runs)",
  (.results[] | "  \(.command | . + " " * (50 - length))\(.median * 1000 | . * 10 | round / 10) ms"),
  "  goal for the first frame written as PNG:          at most 40 ms"
' "$work/times.json"
if [ -n "${TW_BENCH_SUMMARY:-}" ]; then
  jq -r '.results | map(.median * 1000 | round) as [$alone, $layout, $drawn]
    | "| Start-up, whole process, headless | laid out: \($layout) ms; first frame drawn and written as PNG: \($drawn) ms (goal <= 40 ms) | the process alone (`--version`): \($alone) ms |"' \
    "$work/times.json" >> "$TW_BENCH_SUMMARY"
fi
