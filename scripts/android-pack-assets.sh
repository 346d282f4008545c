#!/usr/bin/env bash
# Packs the game's assets for the Android build: the desktop build's assets folder
# (the shipped assets with the generated sounds and the font) is copied into the
# app's assets, with the index the game reads at launch to unpack them.
#
#   scripts/android-pack-assets.sh                  # builds the release preset's assets first
#   scripts/android-pack-assets.sh --from DIR --to OUT
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
from=""
to="$root/android/app/src/main/assets"
while [ $# -gt 0 ]; do
  case "$1" in
    --from) from="${2:?--from needs a folder}"; shift 2 ;;
    --to)   to="${2:?--to needs a folder}"; shift 2 ;;
    *) echo "android-pack-assets: unknown argument '$1' (--from DIR, --to OUT)" >&2; exit 2 ;;
  esac
done
if [ -z "$from" ]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target uv_assets >/dev/null)
  from="$root/build/release/assets"
fi
if [ ! -d "$from/scenes" ]; then
  echo "android-pack-assets: $from is no assets folder (it has no scenes/)" >&2
  exit 1
fi
rm -rf "$to"
mkdir -p "$to"
cp -R "$from/." "$to/"
rm -f "$to/assets.index"
# The stamp changes whenever a file does, so an updated app unpacks its assets anew.
files="$(cd "$to" && find . -type f ! -name assets.index | sed 's|^\./||' | LC_ALL=C sort)"
stamp="$(cd "$to" && printf '%s\n' "$files" | tr '\n' '\0' | xargs -0 sha256sum | sha256sum | cut -c1-16)"
{
  echo "undead-volley-assets $stamp"
  (cd "$to" && printf '%s\n' "$files" | while IFS= read -r f; do echo "$(stat -c %s "$f") $f"; done)
} > "$to/assets.index"
echo "android-pack-assets: $(printf '%s\n' "$files" | wc -l) files into $to (stamp $stamp)"
