#!/usr/bin/env bash
# Makes the .deb of a build folder and checks it as a packager and a software
# centre would: lintian reports no error and no warning, the AppStream validator
# accepts the listing, what the package declares and installs is there, and its
# screenshots are made by the game. Then it unpacks the package into an empty
# root (with the DejaVu fonts its dependency brings) and starts the installed
# program there, headless: it must find its assets from its own place and boot
# to the main menu.
#
#   scripts/package-check.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: package-check.sh BUILD_DIR}" && pwd)"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
fail() { echo "package-check: $*" >&2; exit 1; }
for tool in lintian appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/out/*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "cpack made no .deb"

# lintian: any error or warning fails (overrides only in packaging/, each with its reason).
if ! lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log" >&2
  fail "lintian reports problems in $(basename "$deb")"
fi

version="$(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
for dependency in libsdl2 libopenal libsqlite3 libbox2d fonts-dejavu-core; do
  echo "$depends" | grep -q "$dependency" || fail "the package does not depend on $dependency (Depends: $depends)"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
id=com.undeadvolley.game
assets=usr/share/games/undead-volley
for f in usr/games/undead-volley $assets/scenes/Menu.json $assets/sounds/click.wav $assets/fonts/ComboDigits.xml \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/undead-volley.svg usr/share/man/man6/undead-volley.6.gz \
         usr/share/doc/undead-volley/copyright usr/share/doc/undead-volley/changelog.gz; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
# A PNG's size is in its header: width and height as big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/undead-volley.png"
  [ -f "$icon" ] || fail "the package lacks the ${size} px icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size} px icon is $(png_size "$icon")"
done
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  link="$root/$assets/fonts/$font"
  [ -L "$link" ] || fail "/$assets/fonts/$font is not a link to fonts-dejavu-core's file"
  [ "$(readlink -m "$link")" = "$root/usr/share/fonts/truetype/dejavu/$font" ] ||
    fail "/$assets/fonts/$font links to $(readlink "$link"), not to /usr/share/fonts/truetype/dejavu/$font"
done
grep -q '^Exec=undead-volley$' "$root/usr/share/applications/$id.desktop" || fail "the desktop entry does not start the game"

# The listing: accepted by the validator, of the package's version, with screenshots the game makes.
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
# The file alone, then with the installed tree (its desktop entry and icons); any remark fails.
if ! { appstreamcli validate --no-net --pedantic "$metainfo" &&
       appstreamcli validate-tree --no-net --pedantic "$root"; } >"$work/appstream.log" 2>&1; then
  cat "$work/appstream.log" >&2
  fail "the AppStream validator refuses $id.metainfo.xml"
fi
if grep -q -E '^[EWIP]: ' "$work/appstream.log"; then
  cat "$work/appstream.log" >&2
  fail "the AppStream validator reports problems in $id.metainfo.xml"
fi
grep -q "<release version=\"$version\"" "$metainfo" || fail "the listing's release is not the package's version $version"
zcat "$root/usr/share/doc/undead-volley/changelog.gz" | head -1 | grep -q "^undead-volley ($version) " ||
  fail "the changelog's top entry is not of the package's version $version"
(cd "$build" && cmake --build . --target screenshots >"$work/screenshots.log" 2>&1) ||
  { tail -20 "$work/screenshots.log" >&2; fail "the game could not make the listing's screenshots"; }
shots=0
while read -r width height url; do
  png="$build/packaging/screenshots/${url##*/}"
  [ -f "$png" ] || fail "the listing's screenshot $url is none the screenshots target makes"
  [ "$(png_size "$png")" = "${width}x${height}" ] || fail "$url is $(png_size "$png"), the listing says ${width}x${height}"
  shots=$((shots + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(https://[^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ "$shots" -gt 0 ] || fail "the listing names no screenshot"

# The installed program, with the fonts of fonts-dejavu-core beside it and nothing of the build.
mkdir -p "$root/usr/share/fonts/truetype/dejavu"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
   "$root/usr/share/fonts/truetype/dejavu/"
[ "$("$root/usr/games/undead-volley" --version)" = "undead-volley $version" ] ||
  fail "undead-volley --version does not print the package's version $version"
cat > "$work/boot.txt" <<'SCRIPT'
until page == MainUI 10
expect text Canvas/UIMain/startBtnObj/startBtnText == 1
SCRIPT
# Started from another folder, with no build beside it to fall back on.
# The screenshot draws the menu's texts, so that the fonts are opened through their links.
# (A sanitizer build's leak check is left to the suite: system libraries that drawing
# loads keep some allocations until exit.)
(cd "$work" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$root/usr/games/undead-volley" --headless --data-dir "$work/data" --script "$work/boot.txt" \
   --screenshot "$work/menu.png" >"$work/run.log" 2>&1) || { tail -20 "$work/run.log" >&2; fail "the installed program did not boot to the main menu"; }
grep -q "^assets: $root/$assets\$" "$work/data/undead-volley.log" ||
  fail "the installed program did not read its own assets: $(grep '^assets: ' "$work/data/undead-volley.log" || true)"
if grep -E "no such font|font .* px: " "$work/data/undead-volley.log" >&2; then
  fail "the installed program could not open its fonts through the links"
fi
echo "package-check: $(basename "$deb") ($(du -h "$deb" | cut -f1)) is lintian-clean, its listing valid with" \
     "$shots screenshots, and it installs and boots to the main menu"
