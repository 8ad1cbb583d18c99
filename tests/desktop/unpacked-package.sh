#!/usr/bin/env bash
# The Debian package as a user gets it: CPack builds it from the build tree (its dependencies found by
# dpkg-shlibdeps), dpkg-deb unpacks it into a temporary folder, and the unpacked program runs there
# headless: a save through a script, then plist. A broken install layout fails here.
#   unpacked-package.sh BUILD/CPackConfig.cmake
set -euo pipefail
config=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tintwright-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "expected one package in $work/out"; fi
deb=${debs[0]}

# Library dependencies come from dpkg-shlibdeps, the font from the package's own list.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libcairo2 libpango-1.0-0 libsdl2-2.0-0 libarchive13 libplist libturbojpeg0 fonts-urw-base35 fonts-dejavu-core; do
  [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
for file in bin/tintwright lib/tintwright/libtintwright-window.so lib/tintwright/libtintwright-archive.so \
  share/tintwright/initialDatasource.txt share/tintwright/TransparentBG@2x.png share/tintwright/blueButton@2x.png \
  share/metainfo/org.tintwright.Tintwright.metainfo.xml share/man/man1/tintwright.1 \
  share/bash-completion/completions/tintwright; do
  [ -f "$usr/$file" ] || fail "the package lacks usr/$file"
done
[ -x "$usr/bin/tintwright" ] || fail "usr/bin/tintwright is not executable"

# The menu entry starts the installed program and names an icon the package brings at every size.
entry=$usr/share/applications/org.tintwright.Tintwright.desktop
[ -f "$entry" ] || fail "the package lacks its menu entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not a program of the package"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 22 24 32 48 64 128 256 512; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no $size-pixel icon $icon"
  identified=$(file -b "$png")
  [[ $identified == *"PNG image data, $size x $size"* ]] || fail "$png is $identified"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$icon.svg" || fail "no scalable icon $icon"

# The unpacked program finds its own resources and saves: Save Theme, the save's time, the alert's OK.
device=$work/device
printf 'tap 160 543\nwait 1\ndump %s\n' "$work/after-save.json" \
  | "$usr/bin/tintwright" --headless --script - --device-root "$device" 2>"$work/save.log" \
  || { cat "$work/save.log"; fail "the unpacked program did not run its script"; }
grep -q "Theme folder: $device/var/mobile/Library/biteThemes/Tintwright" "$work/save.log" \
  || { cat "$work/save.log"; fail "no theme folder logged"; }
theme=$device/var/mobile/Library/biteThemes/Tintwright
[ -f "$theme/Info.plist" ] || { cat "$work/save.log"; fail "the save wrote no $theme/Info.plist"; }
grep -q '"Saved"' "$work/after-save.json" || fail "no Saved alert after the save"

"$usr/bin/tintwright" plist --device-root "$device" >"$work/plist.xml" 2>"$work/plist.log" \
  || { cat "$work/plist.log"; fail "plist failed"; }
cmp -s "$work/plist.xml" "$theme/Info.plist" || fail "plist does not print what the save wrote"

# Archives go through the package's own archive module: the saved theme exported as a .zip holds it.
"$usr/bin/tintwright" export --zip -o "$work/theme.zip" --device-root "$device" 2>"$work/export.log" \
  || { cat "$work/export.log"; fail "export --zip failed"; }
unzip -p "$work/theme.zip" Tintwright/Info.plist | cmp -s - "$theme/Info.plist" \
  || fail "the exported .zip does not hold the saved theme's Info.plist"
echo "package $(basename "$deb"): layout, dependencies, save, plist and export hold"
