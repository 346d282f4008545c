#!/usr/bin/env bash
# The web build's benchmark figures: its download (.wasm + .data, as built and
# gzip-compressed), the time from navigation to the main menu and the frames
# per second in level 1 in headless Chromium (web/bench.mjs), and the desktop
# build's frames per second in level 1 in a 2532 x 1170 window under Xvfb with
# Mesa's software renderer, for comparison.
#
#   scripts/web-bench.sh [WEB_BUILD_DIR] [DESKTOP_BUILD_DIR]   (default: build/web, build/release)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web="${1:-$root/build/web}"
desktop="${2:-$root/build/release}"

size() { stat -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
wasm="$web/undead-volley.wasm" data="$web/undead-volley.data" js="$web/undead-volley.js"
echo "download: wasm $(size "$wasm") B (gzip $(gz "$wasm")), data $(size "$data") B (gzip $(gz "$data")), js $(size "$js") B (gzip $(gz "$js"))"
echo "download: wasm+data $(( $(size "$wasm") + $(size "$data") )) B, gzip $(( $(gz "$wasm") + $(gz "$data") )) B"

echo "browser: $(node "$root/web/bench.mjs" "$web" "${UV_WEB_BENCH_RUNS:-3}")"

if [ -x "$desktop/undead-volley" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  # The same stretch of level 1: past the first walker's introduction, 10 s of play.
  cat > "$work/level1.txt" <<'SCRIPT'
until page == MainUI 20
tap Canvas/UIMain/startBtnObj
until flag.isMonsterGuide == True 30
until visible Canvas/UIGuidePause == True 10
tap Canvas/UIGuidePause/ContinueBtn
until flag.isPlay == True 10
wait 10
SCRIPT
  started=$(date +%s.%N)
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 2600x1200x24" "$desktop/undead-volley" --window 2532x1170 \
    --data-dir "$work/data" --script "$work/level1.txt" --stats "$work/stats.json" > "$work/run.log" 2>&1 || {
      tail -n 20 "$work/run.log"; exit 1; }
  python3 - "$work/stats.json" <<'PY'
import json, sys
stats = json.load(open(sys.argv[1]))
frame = stats["phases"]["frame"]
print("desktop: " + json.dumps({"frames": frame["frames"], "medianFrameUs": frame["median"], "p95FrameUs": frame["p95"],
                                "fpsAtMedian": round(1e6 / frame["median"], 1)}) +
      " (every frame of the run: the menu's few seconds, then 10 s of level 1)")
PY
else
  echo "desktop: no $desktop/undead-volley (cmake --preset release && cmake --build --preset release)"
fi
