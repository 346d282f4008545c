#!/usr/bin/env bash
# Sets everything up, builds the game and starts it. In a desktop session it
# opens the game window; without a display it runs headless for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/undead-volley "$@"
else
  echo "play: no display found, running headless"
  exec build/release/undead-volley --headless --seconds 10 "$@"
fi
