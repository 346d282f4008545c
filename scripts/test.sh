#!/usr/bin/env bash
# Sets everything up, builds the development preset and runs every test.
# The fuzz targets are built and run by scripts/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
