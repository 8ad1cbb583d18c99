#!/usr/bin/env bash
# `tintwright preview` as a whole process, timed by hyperfine side by side:
#   --version                       the process alone: loading and linking the program and its libraries;
#   preview --page conversation     reads the catalogue and the saved copy, draws one page, writes its PNG;
#   preview                         the same with both pages side by side (the default).
# Every run starts on an empty temporary device root (the theme a save would write now is the catalogue's).
# Usage: bench/preview-process.sh BUILD_DIR [RUNS]
# With TW_BENCH_SUMMARY set to a file, also appends the figures there as a Markdown table row.
set -euo pipefail

build=$(cd "$1" && pwd)
runs=${2:-30}
binary=$build/bin/tintwright
command -v hyperfine >/dev/null || { echo "preview-process: hyperfine is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-preview-XXXXXX")
trap 'rm -rf "$work"' EXIT

hyperfine --style basic --warmup 3 --runs "$runs" --export-json "$work/times.json" \
  --prepare "rm -rf '$work/root' '$work/preview.png'" \
  -n "process alone (--version)" "'$binary' --version" \
  -n "preview, one page" "'$binary' preview --device-root '$work/root' --page conversation -o '$work/preview.png' 2>/dev/null" \
  -n "preview, both pages" "'$binary' preview --device-root '$work/root' -o '$work/preview.png' 2>/dev/null"

echo
jq -r '
  "Whole-process preview (hyperfine medians of \(.results[0].times | length) runs)",
  (.results[] | "  \(.command | . + " " * (50 - length))\(.median * 1000 | . * 10 | round / 10) ms")
' "$work/times.json"
if [ -n "${TW_BENCH_SUMMARY:-}" ]; then
  jq -r '.results | map(.median * 1000 | round) as [$alone, $one, $both]
    | "| Preview, whole process (`tintwright preview`, PNG written) | both pages: \($both) ms; one page: \($one) ms | the process alone (`--version`): \($alone) ms |"' \
    "$work/times.json" >> "$TW_BENCH_SUMMARY"
fi
