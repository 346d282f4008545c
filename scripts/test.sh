#!/usr/bin/env bash
# Sets everything up, builds the development preset and the web build and runs
# every test (the web build's in headless Chromium among them); then builds the
# fuzz targets and runs each for a few seconds (scripts/fuzz.sh runs them longer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
# The web build, played by touch in headless Chromium by the suite's web.browser
# test. Its set-up fetches the libraries' Debian sources: where the archive cannot
# be reached the web build is left out and that test says it was skipped.
if scripts/web-setup.sh; then
  cmake --preset web >/dev/null
  cmake --build --preset web
else
  echo "test: the web set-up failed (see above); the web build and its browser test are skipped" >&2
fi
ctest --preset dev "$@"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
