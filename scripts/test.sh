#!/usr/bin/env bash
# Sets everything up, builds the development preset and runs every test; then
# builds the fuzz targets and runs each for a few seconds (scripts/fuzz.sh runs them longer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz
