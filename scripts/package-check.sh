#!/usr/bin/env bash
# Makes the .deb of a build folder, unpacks it into an empty root and starts the
# installed program there, headless: it must find its assets beside itself and
# boot to the main menu. Also checks what the package declares and installs.
#
#   scripts/package-check.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: package-check.sh BUILD_DIR}" && pwd)"
fail() { echo "package-check: $*" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/out/*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "cpack made no .deb"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2 libopenal libsqlite3 libbox2d; do
  echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib (Depends: $depends)"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/undead-volley usr/share/undead-volley/assets/scenes/Menu.json \
         usr/share/undead-volley/assets/fonts/DejaVuSans-Bold.ttf usr/share/undead-volley/assets/sounds/click.wav \
         usr/share/applications/undead-volley.desktop usr/share/icons/hicolor/scalable/apps/undead-volley.svg; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
grep -q '^Exec=undead-volley$' "$root/usr/share/applications/undead-volley.desktop" || fail "the desktop entry does not start the game"

cat > "$work/boot.txt" <<'SCRIPT'
until page == MainUI 10
expect text Canvas/UIMain/startBtnObj/startBtnText == 1
SCRIPT
# Started from another folder, with no build beside it to fall back on.
(cd "$work" && "$root/usr/bin/undead-volley" --headless --data-dir "$work/data" --script "$work/boot.txt" \
   >"$work/run.log" 2>&1) || { tail -20 "$work/run.log" >&2; fail "the installed program did not boot to the main menu"; }
grep -q "^assets: $root/usr/share/undead-volley/assets\$" "$work/data/undead-volley.log" ||
  fail "the installed program did not read its own assets: $(grep '^assets: ' "$work/data/undead-volley.log" || true)"
echo "package-check: $(basename "$deb") ($(du -h "$deb" | cut -f1)) installs and boots to the main menu"
