#!/usr/bin/env bash
# The road of one edit, end to end: the real tintwright binary in a real X server (Xvfb), driven with the
# mouse through xdotool and looked at through ImageMagick's import.
#
#   road-of-one-edit.sh TINTWRIGHT
#
# A colour row gets the "Red" preset through the picker, an option row gets a choice from its sheet, the
# theme is saved and the "Saved" alert dismissed. Along the way every screen the window shows must be, pixel
# for pixel, what the same binary draws headless for the same steps (a reference made here, on this machine,
# so fonts never differ); the edited row must be red; the theme folder and the saved copy must hold the edit.
# Then the window is closed, opened again on the same device root, and must show the restored choices.
# Beside the editor the window shows the live preview: it must be what the headless `preview` draws of the
# conversation page at each stop, and a click on its sent balloon must open that colour's picker.
# On the way, the desktop's keys: Ctrl+Z and Ctrl+Shift+Z undo and redo the colour, Esc cancels the sheet,
# the title is marked while the edit is unsaved, the window opens again where it was moved to, and Ctrl+Q
# closes it at once when nothing is unsaved.
#
# Where the clicks go comes from the headless dumps of the same steps, so the test follows the catalogue and
# the layout instead of restating them. Exit 77 (skipped) when a tool it needs is not installed.
set -euo pipefail

binary=$(realpath "${1:?usage: road-of-one-edit.sh TINTWRIGHT}")
colour_row="Sent SMS Top"            # a colour element of the shipped catalogue, on the first screen
option_row="Message Text Size"       # an option element, reached by scrolling to the end
option_title="Large"                 # the option chosen on its sheet
option_key="message-font-size"
option_plist_value="<integer>18</integer>"
colour_key="green-balloon-colors_1"
red_hex="FF0000"                     # the "Red" preset, opaque
red_text="#FF0000FF"
scale=2
timeout_seconds=20
preview_w=320                        # the preview's page, beside the editor
preview_h=568
panels_w=216                         # the column of panels beside the preview's page
gallery_w=240                        # the gallery of themes, beside the preview
status_bar_h=20                      # the preview's page switch sits in its status bar

say() { echo "road-of-one-edit: $*"; }
skip() { say "skipped: $*" >&2; exit 77; }
for tool in Xvfb xdpyinfo xdotool import convert compare identify jq plistutil awk; do
    command -v "$tool" > /dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-e2e.XXXXXX")
xvfb_pid=""
app_pid=""
cleanup() {
    local status=$?
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2> /dev/null; then kill -TERM "$app_pid"; wait "$app_pid" || true; fi
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2> /dev/null; then kill -TERM "$xvfb_pid"; wait "$xvfb_pid" || true; fi
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ] && [ -d "$work/evidence" ]; then
        # What the window and the reference looked like when it failed, for whoever reads the log.
        local kept="$PWD/road-of-one-edit-failure"
        cp "$work/capture.png" "$work/evidence/last-window.png" 2> /dev/null || true
        rm -rf "$kept"
        cp -r "$work/evidence" "$kept"
        cp "$work"/*.log "$kept"/ 2> /dev/null || true
        say "pictures and logs of the failure are in $kept" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/ref" "$work/evidence"

fail() { say "FAILED: $*" >&2; exit 1; }
started=$(date +%s.%N)
step() { say "$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%6.2fs", b - a }') $*"; }

# ---------------------------------------------------------------------------------------------------------
# The reference: the same road headless, one run per stop, each replaying the steps before it on a fresh
# device root (the virtual clock makes every run the same). Each stop leaves a dump and a screenshot.
road=""
reference_root="$work/reference-root"
reference() {
    local name=$1
    rm -rf "$reference_root"
    printf '%sdump %s\nscreenshot %s\npreview %s\n' "$road" "$work/ref/$name.json" "$work/ref/$name.png" \
        "$work/ref/$name-preview-pages.png" \
        | "$binary" --headless --device-root "$reference_root" --script - 2> "$work/headless-$name.log" \
        || fail "the headless reference run '$name' failed: $(tail -3 "$work/headless-$name.log")"
    # The conversation page below its status bar, as the window's preview must show it.
    convert "$work/ref/$name-preview-pages.png" -crop "$((preview_w * scale))x$(((preview_h - status_bar_h) * scale))+0+$((status_bar_h * scale))" \
        +repage "$work/ref/$name-preview.png"
}
# Centre of the first view a jq filter selects in a reference dump (inside the first view that the filter
# WITHIN selects, when given), in points: "x y".
centre() {
    local name=$1 filter=$2 within=${3:-true} found
    found=$(jq -r "first(.. | objects | select($within)) | first(.. | objects | select($filter)) | .windowFrame
        | \"\(.[0] + .[2] / 2) \(.[1] + .[3] / 2)\"" "$work/ref/$name.json")
    [ -n "$found" ] || fail "nothing in the '$name' dump matches: $filter"
    echo "$found"
}
cell() { echo ".class == \"CustomTableCell\" and any(.. | .text? // empty; . == \"$1\")"; }
button() { echo ".class == \"Button\" and .title == \"$1\""; }

step "drawing the road headless for reference"
reference launch
row_at=$(centre launch "$(cell "$colour_row")")
save_at=$(centre launch "$(button "Save Theme")")
# The sample point of the edited row: its left edge, half-way down, clear of its labels.
read -r row_x row_y <<< "$(jq -r "first(.. | objects | select($(cell "$colour_row"))) | .windowFrame \
    | \"\(.[0] + 2) \(.[1] + .[3] / 2)\"" "$work/ref/launch.json")"
read -r window_w window_h <<< "$(jq -r '.windowFrame | "\(.[2]) \(.[3])"' "$work/ref/launch.json")"
# The sent balloon of the preview's conversation page, in window points (the page lies right of the editor).
"$binary" preview --device-root "$reference_root" --page conversation --parts "$work/ref/parts.json" \
    -o "$work/ref/parts.png" 2> "$work/parts.log" || fail "the preview command failed: $(tail -3 "$work/parts.log")"
balloon_at=$(jq -r --argjson left "$window_w" 'first(.[] | select(.part == "sent-sms-balloon")) | .frame
    | "\($left + .[0] + .[2] / 2) \(.[1] + .[3] / 2)"' "$work/ref/parts.json")
[ -n "$balloon_at" ] || fail "the preview lists no sent-sms-balloon part"

road+="tap $row_at"$'\n'"wait 0.5"$'\n'
reference picker
red_at=$(centre picker "$(button Red)")
cancel_at=$(centre picker "$(button Cancel)")
select_at=$(centre picker "$(button "Select Color")")

road+="tap $red_at"$'\n'"wait 0.5"$'\n'
reference red
road+="tap $select_at"$'\n'"wait 1"$'\n'
reference edited
road+="scroll 100000"$'\n'"wait 0.5"$'\n'
reference end
option_at=$(centre end "$(cell "$option_row")")
road+="tap $option_at"$'\n'"wait 0.5"$'\n'
reference sheet
[ "$(jq -r 'first(.. | objects | select(.class == "ActionSheet")) | .title' "$work/ref/sheet.json")" = "$option_row" ] \
    || fail "the headless run shows no choice sheet titled \"$option_row\""
choice_at=$(centre sheet "$(button "$option_title")" '.class == "ActionSheet"')
road+="tap $choice_at"$'\n'"wait 0.5"$'\n'
reference chosen
road+="tap $save_at"$'\n'"wait 2"$'\n'
reference alert
[ "$(jq -r 'first(.. | objects | select(.class == "AlertView")) | .title' "$work/ref/alert.json")" = "Saved" ] \
    || fail "the headless run shows no \"Saved\" alert after the save"
ok_at=$(centre alert "$(button OK)" '.class == "AlertView"')
road+="tap $ok_at"$'\n'"wait 0.5"$'\n'
reference ok
# This last run saved: its files are what the window's save must write too.
reference_theme="$reference_root/var/mobile/Library/biteThemes/Tintwright"

# ---------------------------------------------------------------------------------------------------------
# The X server, on a display number it picks itself among the free ones.
step "starting Xvfb"
Xvfb -displayfd 3 -screen 0 2400x1300x24 -nolisten tcp -noreset 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    grep -q . "$work/display" 2> /dev/null && break
    kill -0 "$xvfb_pid" 2> /dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.05
done
display_number=$(head -1 "$work/display")
[ -n "$display_number" ] || fail "Xvfb reported no display number"
export DISPLAY=":$display_number"
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo > /dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
# The window's placement is kept here, not in the settings of whoever runs the test.
export XDG_CONFIG_HOME="$work/config"

device_root="$work/device"
theme="$device_root/var/mobile/Library/biteThemes/Tintwright"
saved_copy="$device_root/var/mobile/Documents/Tintwright/Info.plist"
window=""
run=0
# SDL's X11 video loads the GL driver (Mesa's swrast_dri) and unloads it when the window closes; LeakSanitizer
# then reports what that driver still held as leaks of an unknown module. So a sanitizer build checks leaks
# in the headless runs of this same road, not in the window.
window_env=()
if ldd "$binary" | grep -q libasan; then
    window_env=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
fi

open_window() {
    run=$((run + 1))
    "${window_env[@]}" "$binary" --device-root "$device_root" > "$work/window-$run.log" 2>&1 &
    app_pid=$!
    window=$(timeout "$timeout_seconds" xdotool search --sync --onlyvisible --name '^Tintwright$' | head -1) \
        || fail "no Tintwright window appeared within ${timeout_seconds}s: $(tail -3 "$work/window-$run.log")"
    local geometry
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    # Two phones wide, the panels and the gallery: the editor, the preview beside it, its column of panels,
    # and the gallery of themes at the right.
    local total_w=$((window_w + preview_w + panels_w + gallery_w)) total_h=$((window_h > preview_h ? window_h : preview_h))
    [ "$geometry" = "$((total_w * scale))x$((total_h * scale))" ] \
        || fail "the window is $geometry pixels, expected ${total_w}x${total_h} points at scale $scale"
}

# Closes the window: with SIGTERM (SDL's quit event, which ends the run without asking) or with the keys given.
close_window() {
    if [ $# -gt 0 ]; then
        # The window may be gone before the keys are released, which xdotool then reports.
        xdotool key --window "$window" "$@" 2> /dev/null || true
    else
        kill -TERM "$app_pid"
    fi
    local status=0
    for _ in $(seq $((timeout_seconds * 20))); do kill -0 "$app_pid" 2> /dev/null || break; sleep 0.05; done
    kill -0 "$app_pid" 2> /dev/null && fail "the program did not end within ${timeout_seconds}s of being closed"
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status on close: $(tail -3 "$work/window-$run.log")"
    grep -q -- "-\[CustomViewController dealloc\]" "$work/window-$run.log" \
        || fail "the editor was not torn down on close (no -[CustomViewController dealloc] in its log)"
}

# Points to window pixels.
pixels() { awk -v s="$scale" '{ printf "%d %d", $1 * s, $2 * s }' <<< "$1"; }
click() {
    local x y
    read -r x y <<< "$(pixels "$2")"
    step "click $1 at $2"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

# The editor's part of the window in capture.png, the preview's page below its status bar in capture-preview.png.
capture() {
    import -window "$window" "$work/whole.png" 2> /dev/null || return 1
    convert "$work/whole.png" -crop "$((window_w * scale))x$((window_h * scale))+0+0" +repage "$work/capture.png" || return 1
    convert "$work/whole.png" -crop "$((preview_w * scale))x$(((preview_h - status_bar_h) * scale))+$((window_w * scale))+$((status_bar_h * scale))" \
        +repage "$work/capture-preview.png"
}

press() {
    step "press $*"
    xdotool key --window "$window" "$@"
}
expect_title() {
    local seen
    for _ in $(seq $((timeout_seconds * 10))); do
        seen=$(xdotool getwindowname "$window")
        [ "$seen" = "$1" ] && { step "the window's title is '$1'"; return 0; }
        sleep 0.1
    done
    fail "the window's title is '$seen', expected '$1'"
}

pixel_at() { convert "$work/capture.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
differing() { compare -metric AE "${2:-$work/capture.png}" "$1" null: 2>&1 || true; }

# Waits until the window looks exactly like the reference screenshot of a stop.
wait_for_screen() {
    local name=$1 seen=""
    for _ in $(seq $((timeout_seconds * 10))); do
        if capture; then
            seen=$(differing "$work/ref/$name.png")
            [ "$seen" = "0" ] && { step "window shows '$name' as drawn headless"; return 0; }
        fi
        sleep 0.1
    done
    cp "$work/capture.png" "$work/evidence/window-$name.png" 2> /dev/null || true
    cp "$work/ref/$name.png" "$work/evidence/reference-$name.png"
    compare "$work/capture.png" "$work/ref/$name.png" "$work/evidence/difference-$name.png" 2> /dev/null || true
    fail "after ${timeout_seconds}s the window still differs from the headless '$name' screen in $seen pixels"
}

# Waits until the window's preview looks exactly like the headless preview of a stop.
wait_for_preview() {
    local name=$1 seen=""
    for _ in $(seq $((timeout_seconds * 10))); do
        if capture; then
            seen=$(differing "$work/ref/$name-preview.png" "$work/capture-preview.png")
            [ "$seen" = "0" ] && { step "the preview shows '$name' as drawn headless"; return 0; }
        fi
        sleep 0.1
    done
    cp "$work/capture-preview.png" "$work/evidence/window-preview-$name.png" 2> /dev/null || true
    cp "$work/ref/$name-preview.png" "$work/evidence/reference-preview-$name.png"
    fail "after ${timeout_seconds}s the window's preview still differs from the headless '$name' preview in $seen pixels"
}

expect_row_red() {
    local x y seen
    read -r x y <<< "$(pixels "$row_x $row_y")"
    capture || fail "cannot capture the window"
    seen=$(pixel_at "$x" "$y")
    [ "$seen" = "$red_hex" ] || fail "$1: the \"$colour_row\" row is #$seen at ($row_x, $row_y), expected #$red_hex"
    step "the \"$colour_row\" row is #$red_hex in the window ($1)"
}

scroll_to_end() {
    local x y
    read -r x y <<< "$(pixels "$((window_w / 2)) $((window_h / 2))")"
    for _ in $(seq 20); do
        xdotool mousemove --window "$window" "$x" "$y" click --repeat 10 --delay 10 5
        capture && [ "$(differing "$work/ref/$1.png")" = "0" ] && { step "scrolled to the end: window shows '$1'"; return 0; }
    done
    wait_for_screen "$1"
}

plist_value() { awk -v key="<key>$2</key>" '$0 ~ key { getline; gsub(/^[ \t]+|[ \t]+$/, ""); print; exit }' "$1"; }
check_property_list() {
    local file=$1 what=$2
    [ -f "$file" ] || fail "$what is missing: $file"
    plistutil -i "$file" -o /dev/null -f xml || fail "$what does not read as a property list"
    [ "$(plist_value "$file" "$colour_key")" = "<string>$red_text</string>" ] \
        || fail "$what: $colour_key is $(plist_value "$file" "$colour_key"), expected <string>$red_text</string>"
    [ "$(plist_value "$file" "$option_key")" = "$option_plist_value" ] \
        || fail "$what: $option_key is $(plist_value "$file" "$option_key"), expected $option_plist_value"
    cmp -s "$file" "$reference_theme/Info.plist" \
        || fail "$what differs from the property list the headless run of the same steps wrote"
    step "$what holds $colour_key $red_text and $option_key $option_plist_value"
}

# ---------------------------------------------------------------------------------------------------------
step "opening the editor on $DISPLAY with device root $device_root"
open_window
wait_for_screen launch
wait_for_preview launch

# A click on the preview's sent balloon opens the picker of its first colour, as a click on its row does.
click "the preview's sent balloon" "$balloon_at"
wait_for_screen picker
click "\"Cancel\"" "$cancel_at"
wait_for_screen launch

click "the \"$colour_row\" row" "$row_at"
wait_for_screen picker
click "\"Red\"" "$red_at"
wait_for_screen red
click "\"Select Color\"" "$select_at"
# The picker fades out over 0.3 s and is gone only then: the screen matches once the fade has ended.
wait_for_screen edited
expect_row_red "after the edit"
wait_for_preview edited
expect_title "*Tintwright"
press ctrl+z
wait_for_screen launch
expect_title "Tintwright"
press ctrl+shift+z
wait_for_screen edited

scroll_to_end end
click "the \"$option_row\" row" "$option_at"
wait_for_screen sheet
press Escape
wait_for_screen end
click "the \"$option_row\" row" "$option_at"
wait_for_screen sheet
click "\"$option_title\" on the sheet" "$choice_at"
wait_for_screen chosen
wait_for_preview chosen
click "\"Save Theme\"" "$save_at"
wait_for_screen alert
click "\"OK\" on the \"Saved\" alert" "$ok_at"
wait_for_screen ok
expect_title "Tintwright"
capture && cp "$work/capture.png" "$work/before-close.png"

# The theme folder holds exactly the three files of a theme, and both property lists hold the edit.
listing=$(cd "$theme" && find . -type f | sort | tr '\n' ' ')
[ "$listing" = "./Info.plist ./ListBackground@2x.jpg ./UIKit/UnreadIndicator@2x.png " ] \
    || fail "the theme folder holds: $listing"
# Both images are JPEG data (the indicator too, whatever its name says), made for the phone's 2x screen
# whatever the window's scale: 1280 x 2272 and 48 x 48 pixels.
expect_image() {
    local seen
    seen=$(identify -format '%m %wx%h' "$theme/$1" 2> /dev/null) || fail "$1 is not a readable image"
    [ "$seen" = "$2" ] || fail "$1 is $seen, expected $2"
}
expect_image ListBackground@2x.jpg "JPEG 1280x2272"
expect_image UIKit/UnreadIndicator@2x.png "JPEG 48x48"
step "the theme folder holds Info.plist, ListBackground@2x.jpg and UIKit/UnreadIndicator@2x.png"
check_property_list "$theme/Info.plist" "the theme's Info.plist"
check_property_list "$saved_copy" "the saved copy"

step "moving the window, then closing it"
xdotool windowmove --sync "$window" 37 23
close_window
placement=$(jq -c . "$XDG_CONFIG_HOME/tintwright/window.json" 2> /dev/null) || fail "no window placement was kept"
total_w=$((window_w + preview_w + panels_w + gallery_w)) total_h=$((window_h > preview_h ? window_h : preview_h))
[ "$placement" = "{\"height\":$((total_h * scale)),\"width\":$((total_w * scale)),\"x\":37,\"y\":23}" ] \
    || fail "the kept placement is $placement"
step "the window's placement was kept: $placement"

step "opening the editor again on the same device root"
open_window
# The first screen as it was after the edit, drawn from the saved copy this time.
wait_for_screen edited
expect_row_red "after the restart"
# At the end of the list, the option row shows the chosen option again: the window as it was before closing.
cp "$work/before-close.png" "$work/ref/restored.png"
scroll_to_end restored
position=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p')
[ "$position" = "37,23" ] || fail "the window opened at $position, not where it was closed (37,23)"
step "the window opened where it was closed"
step "Ctrl+Q with nothing unsaved"
close_window ctrl+q

step "passed"
