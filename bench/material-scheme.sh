#!/usr/bin/env bash
# The Material colour utilities (npm @material/material-color-utilities, run with node) building a scheme
# from the seed the in-process benchmark generates a theme from (#34C759), for the table beside it. The
# package is installed once into BUILD_DIR/bench/material-peer.
# Usage: bench/material-scheme.sh BUILD_DIR
# With TW_BENCH_SUMMARY set to a file, also appends the figure there as a Markdown table row.
set -euo pipefail

build=$(cd "$1" && pwd)
peer=$build/bench/material-peer
version=0.3.0
for tool in node npm jq; do
  command -v "$tool" >/dev/null || { echo "material-scheme: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done
if [ ! -f "$peer/node_modules/@material/material-color-utilities/package.json" ]; then
  mkdir -p "$peer"
  npm install --silent --no-audit --no-fund --prefix "$peer" "@material/material-color-utilities@$version" >&2
fi
result=$(node "$(dirname "${BASH_SOURCE[0]}")/material-scheme.mjs" "$peer" '#34C759' 20000)
microseconds=$(jq -r '.microseconds * 10 | round / 10' <<< "$result")
roles=$(jq -r '.roles' <<< "$result")
echo "Material colour utilities $version (node $(node --version)): a tonal-spot scheme from #34C759, $roles roles read: $microseconds us"
if [ -n "${TW_BENCH_SUMMARY:-}" ]; then
  echo "| Scheme from one colour, the Material colour utilities (node) | $microseconds us ($roles roles) | Tintwright's generated theme: the in-process Palette_generateTheme row |" >> "$TW_BENCH_SUMMARY"
fi
