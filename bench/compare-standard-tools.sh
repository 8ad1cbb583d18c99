#!/usr/bin/env bash
# One save, whole process, two ways, from the same catalogue:
#   tintwright  `tintwright --headless` running a script that taps "Save Theme" and waits for the save;
#   standard tools  the same job in a shell script: jq reads the catalogue and builds the property list's
#                   XML, plistutil parses it and writes Info.plist, ImageMagick's convert makes both images (1280 x 2272
#                   and 48 x 48 px JPEG at quality 80, 4:2:0, flattened over black), then the staged folder
#                   is swapped in and the saved copy replaced.
# hyperfine times both and the script prints the ratio of their medians. It first checks that both ways
# write the same property list, so the two really do the same job.
# Usage: bench/compare-standard-tools.sh BUILD_DIR [RUNS]
# With TW_BENCH_SUMMARY set to a file, also appends the figures there as a Markdown table row.
set -euo pipefail

build=$(cd "$1" && pwd)
runs=${2:-20}
binary=$build/bin/tintwright
resources=$build/share/tintwright
catalogue=$resources/initialDatasource.txt
# ImageMagick's own convert: the one that Debian's imagemagick package installs.
convert=$(command -v /usr/bin/convert || command -v convert)

for tool in hyperfine jq plistutil "$convert"; do
  command -v "$tool" >/dev/null || { echo "compare-standard-tools: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The standard-tools job, as its own script so that hyperfine runs it as one command.
cat > "$work/standard-save.sh" <<'SCRIPT'
#!/usr/bin/env bash
# Usage: standard-save.sh CATALOGUE DEVICE_ROOT CONVERT
set -euo pipefail
catalogue=$1 root=$2 convert=$3
themes=$root/var/mobile/Library/biteThemes
theme=$themes/Tintwright
documents=$root/var/mobile/Documents/Tintwright
mkdir -p "$themes" "$documents"
staging=$(mktemp -d "$themes/.Tintwright.saving-XXXXXX")
mkdir "$staging/UIKit"

# The theme dictionary: the fixed entries, each option element's value ("0" when null) and each colour
# element's colour unless null, then the balloon lists; keys in byte order, as the program writes them.
jq -r '
  def esc: gsub("&"; "&amp;") | gsub("<"; "&lt;") | gsub(">"; "&gt;");
  def plist:
    if type == "string" then "<string>\(esc)</string>"
    elif type == "boolean" then (if . then "<true/>" else "<false/>" end)
    elif type == "number" then (if . == floor then "<integer>\(.)</integer>" else "<real>\(.)</real>" end)
    elif type == "array" then "<array>\(map(plist) | join(""))</array>"
    elif type == "object" then "<dict>\(to_entries | sort_by(.key) | map("<key>\(.key | esc)</key>\(.value | plist)") | join(""))</dict>"
    else "<string></string>" end;
  def balloons($name):
    ([.["\($name)_1"], .["\($name)_2"]] | map(select(type == "string" and . != ""))) as $list
    | if ($list | length) > 0 then .[$name] = $list else . end;
  reduce (.[] | select(.key | type == "string")) as $e (
      {"name": "Tintwright", "theme-version": "2", "description": "", "retina": false};
      if $e.options != null then .[$e.key] = ($e.value // "0")
      elif $e.color != null then .[$e.key] = $e.color
      else . end)
  | balloons("green-balloon-colors") | balloons("blue-balloon-colors") | balloons("gray-balloon-colors")
  | "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">\(plist)</plist>"
' "$catalogue" > "$staging/theme.xml"
# plistutil copies a file that is already in the asked-for format as it is, so the XML goes through the
# binary form: parsed, then written out as the property-list library writes it.
plistutil -i "$staging/theme.xml" -f bin -o - | plistutil -i - -f xml -o "$staging/Info.plist"
rm "$staging/theme.xml"

# A colour text as ImageMagick reads it (#RRGGBBAA); what the hex codec cannot read is black.
color_of() {
  local digits
  digits=$(grep -o "<key>$1</key><string>[^<]*</string>" <<<"$dictionary" | sed 's/.*<string>//; s/<.*//; s/#//g' || true)
  case ${#digits} in
    3) digits=$(sed 's/./&&/g' <<<"$digits")ff ;;
    6) digits=${digits}ff ;;
  esac
  [[ $digits =~ ^[0-9A-Fa-f]{8}$ ]] || digits=00000000
  echo "#$digits"
}
dictionary=$(tr -d '\n\t' < "$staging/Info.plist")
"$convert" -size 1280x2272 "xc:$(color_of list-background-image)" -background black -flatten \
  -quality 80 -sampling-factor 2x2 "jpg:$staging/ListBackground@2x.jpg"
"$convert" -size 48x48 "xc:$(color_of unread-indicator-image)" -background black -flatten \
  -quality 80 -sampling-factor 2x2 "jpg:$staging/UIKit/UnreadIndicator@2x.png"

# The swap, and the saved copy replaced in one rename.
if [ -e "$theme" ]; then mv "$theme" "$staging.old"; fi
mv "$staging" "$theme"
rm -rf "$staging.old"
cp "$theme/Info.plist" "$documents/.Info.plist.new"
mv "$documents/.Info.plist.new" "$documents/Info.plist"
SCRIPT
chmod +x "$work/standard-save.sh"

# The program's job: tap "Save Theme" where the editor's dump puts it, then wait for the save.
echo "dump $work/editor.json" | "$binary" --headless --device-root "$work/probe" --resources "$resources" --script - 2>/dev/null
save_button=$(jq -r '.. | objects | select(.class == "Button" and .title == "Save Theme") | .windowFrame
  | "\(.[0] + .[2] / 2) \(.[1] + .[3] / 2)"' "$work/editor.json" | head -n 1)
[ -n "$save_button" ] || { echo "compare-standard-tools: no \"Save Theme\" button in the editor's dump" >&2; exit 1; }
printf 'tap %s\nwait 1\n' "$save_button" > "$work/save.txt"

app_command="'$binary' --headless --device-root '$work/app' --resources '$resources' --script '$work/save.txt' 2>/dev/null"
tools_command="'$work/standard-save.sh' '$catalogue' '$work/tools' '$convert'"

# Same job: both write the same property list.
eval "$app_command"
eval "$tools_command"
app_plist=$work/app/var/mobile/Library/biteThemes/Tintwright/Info.plist
tools_plist=$work/tools/var/mobile/Library/biteThemes/Tintwright/Info.plist
if cmp -s "$app_plist" "$tools_plist"; then
  same="identical"
else
  same="DIFFERENT (see diff below)"
fi

hyperfine --style basic --warmup 3 --runs "$runs" --export-json "$work/times.json" \
  -n tintwright "$app_command" -n "standard tools" "$tools_command"

echo
jq -r --arg same "$same" '
  (.results | map({(.command): .median}) | add) as $m
  | "Whole-process save, shipped catalogue (hyperfine medians of \(.results[0].times | length) runs)",
    "  tintwright --headless, script taps \"Save Theme\":   \($m["tintwright"] * 1000 | . * 10 | round / 10) ms",
    "  jq + plistutil + convert (x2), same job:          \($m["standard tools"] * 1000 | . * 10 | round / 10) ms",
    "  ratio of medians, standard tools / tintwright:    \($m["standard tools"] / $m["tintwright"] | . * 100 | round / 100)",
    "  property lists written:                           \($same)"
' "$work/times.json"
[ "$same" = identical ] || diff <(tr -d '\t' < "$app_plist") <(tr -d '\t' < "$tools_plist") || true
if [ -n "${TW_BENCH_SUMMARY:-}" ]; then
  jq -r '(.results | map({(.command): (.median * 1000 | round)}) | add) as $m
    | "| Save, whole process (`tintwright --headless` script) | \($m["tintwright"]) ms | jq + plistutil + ImageMagick convert, same job: \($m["standard tools"]) ms (\($m["standard tools"] / $m["tintwright"] | . * 10 | round / 10)x as long) |"' \
    "$work/times.json" >> "$TW_BENCH_SUMMARY"
fi
