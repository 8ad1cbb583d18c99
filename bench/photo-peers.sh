#!/usr/bin/env bash
# The photo benchmarks' peers, on the same 12-megapixel photo (PHOTO, which scripts/run-benchmarks makes):
#   placement  ImageMagick's convert -resize -crop -quality 92 making the theme's 1280 x 2272 background
#              from the photo as the default placement does (covering, centred), beside tintwright background
#              doing the same and saving the whole theme; both whole processes, medians of rounds taken in
#              turn. The in-process Photo_themeImage row is the same job inside the program.
#   palette    the Material colour utilities (node): Celebi's quantizer and the score on the photo reduced to
#              256 x 256 at most, as the in-process Photo_palette/reduced row takes it.
# Usage: bench/photo-peers.sh BUILD_DIR PHOTO [ROUNDS]
# With TW_BENCH_SUMMARY set to a file, also appends the figures there as Markdown table rows.
set -euo pipefail
# shellcheck source=bench/session-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-common.sh"

build=$(cd "$1" && pwd)
photo=$2
rounds=${3:-10}
binary=$build/bin/tintwright
resources=$build/share/tintwright
peer=$build/bench/material-peer
version=0.3.0
convert=$(command -v /usr/bin/convert || command -v convert)
for tool in node npm jq "$convert"; do
  command -v "$tool" >/dev/null || { echo "photo-peers: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done
if [ ! -f "$peer/node_modules/@material/material-color-utilities/package.json" ]; then
  mkdir -p "$peer"
  npm install --silent --no-audit --no-fund --prefix "$peer" "@material/material-color-utilities@$version" >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-photo-XXXXXX")
trap 'rm -rf "$work"' EXIT

convert_command="'$convert' '$photo' -resize 1280x2272^ -gravity center -crop 1280x2272+0+0 +repage -quality 92 '$work/convert.jpg'"
app_command="'$binary' background '$photo' --device-root '$work/app' --resources '$resources' > /dev/null 2>&1"
declare -A times
for _ in $(seq "$rounds"); do
  for way in convert app; do
    command_var=${way}_command
    start=$EPOCHREALTIME
    eval "${!command_var}"
    end=$EPOCHREALTIME
    times[$way]+="$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f ", (e - s) * 1000 }')"
  done
done
median_of() { tr ' ' '\n' <<< "$1" | grep . | median; }
convert_ms=$(median_of "${times[convert]}") app_ms=$(median_of "${times[app]}")
size=$(identify -format '%wx%h' "$work/app/var/mobile/Library/biteThemes/Tintwright/ListBackground@2x.jpg")
printf 'The theme background from the photo (medians of %s rounds, in turn)\n' "$rounds"
printf '  %-80s %8.1f ms\n' "ImageMagick convert -resize -crop -quality 92, whole process:" "$convert_ms" \
  "tintwright background (decode, place, encode, save the theme), whole process:" "$app_ms"
echo "  tintwright's background image: $size"

"$convert" "$photo" -resize 256x256 -depth 8 "rgba:$work/reduced.rgba"
result=$(node "$(dirname "${BASH_SOURCE[0]}")/material-palette.mjs" "$peer" "$work/reduced.rgba" 20)
material_ms=$(jq -r '.milliseconds * 10 | round / 10' <<< "$result")
echo "Material colour utilities $version (node $(node --version)): quantizer (Celebi, 128) and score, $(jq -r .pixels <<< "$result") pixels: $material_ms ms, colours $(jq -r '.colours | join(" ")' <<< "$result")"

if [ -n "${TW_BENCH_SUMMARY:-}" ]; then
  printf '| Theme background from a 12 MP photo, whole process | tintwright background: %.0f ms (saves the whole theme) | ImageMagick convert -resize -crop -quality 92: %.0f ms |\n' \
    "$app_ms" "$convert_ms" >> "$TW_BENCH_SUMMARY"
  echo "| Palette of a photo, the Material colour utilities (node) | quantizer and score on the same 256 x 256 copy: $material_ms ms | Tintwright's palette: the in-process Photo_palette rows |" >> "$TW_BENCH_SUMMARY"
fi
