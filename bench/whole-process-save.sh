#!/usr/bin/env bash
# One save, whole process, three ways, from the same catalogue:
#   tintwright      `tintwright --headless` running a script that taps "Save Theme" and waits for the save;
#   floor program   bench/floor-save (a few dozen lines of C against libjpeg): writes the same theme tree,
#                   byte for byte, with the same fsyncs and renames, and does nothing else;
#   standard tools  the same job in a shell script: jq reads the catalogue and builds the property list's
#                   XML, plistutil parses it and writes Info.plist, ImageMagick's convert makes both images
#                   (1280 x 2272 and 48 x 48 px JPEG at quality 80, 4:2:0, flattened over black), then the
#                   staged folder is swapped in and the saved copy replaced.
# It first checks that they do the same job (the floor writes the same files, the tools the same property
# list), then runs the three in turn, round after round, so that a busy moment of the machine falls on all
# of them alike, and prints the medians and their ratios.
# Usage: bench/whole-process-save.sh BUILD_DIR [ROUNDS]
# With TW_BENCH_SUMMARY set to a file, also appends the figures there as Markdown table rows.
set -euo pipefail
# shellcheck source=bench/session-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-common.sh"

build=$(cd "$1" && pwd)
rounds=${2:-30}
binary=$build/bin/tintwright
floor=$build/bench/floor-save
resources=$build/share/tintwright
catalogue=$resources/initialDatasource.txt
# ImageMagick's own convert: the one that Debian's imagemagick package installs.
convert=$(command -v /usr/bin/convert || command -v convert)

for tool in jq plistutil "$convert" "$floor"; do
  command -v "$tool" >/dev/null || { echo "whole-process-save: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-save-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The standard-tools job, as its own script so that one command runs the whole job.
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
[ -n "$save_button" ] || { echo "whole-process-save: no \"Save Theme\" button in the editor's dump" >&2; exit 1; }
printf 'tap %s\nwait 1\n' "$save_button" > "$work/save.txt"

app_command="'$binary' --headless --device-root '$work/app' --resources '$resources' --script '$work/save.txt' 2>/dev/null"
tools_command="'$work/standard-save.sh' '$catalogue' '$work/tools' '$convert'"

# Same job: the tools write the same property list; the floor, given that property list and the two
# colours, the same files.
eval "$app_command"
eval "$tools_command"
app_theme=$work/app/var/mobile/Library/biteThemes/Tintwright
tools_plist=$work/tools/var/mobile/Library/biteThemes/Tintwright/Info.plist
cp "$app_theme/Info.plist" "$work/Info.plist"
colour() { grep -A1 "<key>$1</key>" "$work/Info.plist" | sed -n 's/.*<string>#\([0-9A-Fa-f]\{6\}\)FF<\/string>.*/\1/p'; }
floor_command="'$floor' '$work/floor' '$work/Info.plist' $(colour list-background-image) $(colour unread-indicator-image)"
eval "$floor_command"
same_plist=identical; cmp -s "$app_theme/Info.plist" "$tools_plist" || same_plist="DIFFERENT"
same_tree=identical; diff -r "$work/app/var" "$work/floor/var" > /dev/null || same_tree="DIFFERENT"

# Round after round, each way once, timed from this shell; the three share its cost of starting a command.
declare -A times
for _ in $(seq "$rounds"); do
  for way in app floor tools; do
    command_var=${way}_command
    start=$EPOCHREALTIME
    eval "${!command_var}"
    end=$EPOCHREALTIME
    times[$way]+="$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f ", (e - s) * 1000 }')"
  done
done
# Each way's times are one line, a space after each.
median_of() { tr ' ' '\n' <<< "$1" | grep . | median; }
app=$(median_of "${times[app]}") floor_ms=$(median_of "${times[floor]}") tools=$(median_of "${times[tools]}")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "Whole-process save, shipped catalogue (medians of $rounds rounds, the three ways in turn)"
printf '  %-52s %8.1f ms\n' "tintwright --headless, script taps \"Save Theme\":" "$app" \
  "floor program, same files and fsyncs:" "$floor_ms" "jq + plistutil + convert (x2), same job:" "$tools"
printf '  %-52s %8s   (goal: at most 1.6)\n' "tintwright / floor program:" "$(ratio "$app" "$floor_ms")"
printf '  %-52s %8s   (goal: at most 0.1)\n' "tintwright / standard tools:" "$(ratio "$app" "$tools")"
printf '  %-52s %s\n' "files the floor program wrote:" "$same_tree" "property list the standard tools wrote:" "$same_plist"
if [ -n "${TW_BENCH_SUMMARY:-}" ]; then
  printf '| Save, whole process (`tintwright --headless` script) | %.0f ms: %sx the floor program (goal <= 1.6x) | floor program writing the same files with the same fsyncs: %.0f ms |\n' \
    "$app" "$(ratio "$app" "$floor_ms")" "$floor_ms" >> "$TW_BENCH_SUMMARY"
  printf '| Save, whole process, against standard tools | %.0f ms: %sx the tools (goal <= 0.1x) | jq + plistutil + ImageMagick convert, same job: %.0f ms |\n' \
    "$app" "$(ratio "$app" "$tools")" "$tools" >> "$TW_BENCH_SUMMARY"
fi
