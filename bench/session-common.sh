# shellcheck shell=bash
# Shared by the whole-process benchmarks (sourced, not run): the editing session's script, with its tap
# points read from dumps of the editor, a generated catalogue for scaling runs, and the median of figures.

# Writes into FILE a session that edits and saves: taps the first colour row, the "Red" preset and
# "Select Color", waits for the fade, taps "Save Theme" and waits for the save to end.
# Usage: write_edit_session BINARY RESOURCES WORK_DIR FILE
write_edit_session() {
  local binary=$1 resources=$2 work=$3 file=$4
  local centre='.windowFrame | "\(.[0] + .[2] / 2) \(.[1] + .[3] / 2)"'
  echo "dump $work/editor.json" | "$binary" --headless --device-root "$work/probe" --resources "$resources" --script - 2>/dev/null
  local row save
  row=$(jq -r "first(.. | objects | select(.class == \"CustomTableCell\")) | $centre" "$work/editor.json")
  save=$(jq -r "first(.. | objects | select(.class == \"Button\" and .title == \"Save Theme\")) | $centre" "$work/editor.json")
  printf 'tap %s\ndump %s\n' "$row" "$work/picker.json" | "$binary" --headless --device-root "$work/probe" --resources "$resources" --script - 2>/dev/null
  local preset select
  preset=$(jq -r "first(.. | objects | select(.class == \"Button\" and .title == \"Red\")) | $centre" "$work/picker.json")
  select=$(jq -r "first(.. | objects | select(.class == \"Button\" and .title == \"Select Color\")) | $centre" "$work/picker.json")
  rm -rf "$work/probe"
  for point in "$row" "$save" "$preset" "$select"; do
    [ -n "$point" ] || { echo "a button or row was not found in the editor's dump" >&2; return 1; }
  done
  printf 'tap %s\ntap %s\ntap %s\nwait 1\ntap %s\nwait 1\n' "$row" "$preset" "$select" "$save" > "$file"
}

# Makes FOLDER a resource folder holding the shipped images and a generated catalogue of COUNT elements,
# mostly colours with an option element now and then, in sections of a hundred.
# Usage: write_generated_resources SHIPPED_RESOURCES FOLDER COUNT
write_generated_resources() {
  local shipped=$1 folder=$2 count=$3
  mkdir -p "$folder"
  cp "$shipped"/*.png "$folder/"
  jq -n --argjson count "$count" '[range($count) | . as $i | ($i % 6 == 5) as $option | {
      key: "element-\($i)", name: "Element \($i)",
      description: "What element \($i) colours in the messaging screens",
      color: (if $option then null else "#\((($i * 40503) % 16777216) | tostring | ("000000" + .)[-6:])FF" end),
      options: (if $option then {Small: 14, Medium: 16, Large: 18} else null end),
      value: (if $option then 16 else null end),
      section: "Section \(($i / 100 | floor) | tostring | ("000" + .)[-3:])" }]' > "$folder/initialDatasource.txt"
}

# Prints the median of the numbers on standard input, one a line (the mean of the middle two when their
# count is even).
# Usage: ... | median
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
