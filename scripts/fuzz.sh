#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan and UBSan) and runs
# each for a short time over its seed corpus; fails on any crash, leak or hang.
#   scripts/fuzz.sh                 # 5 seconds each
#   UV_FUZZ_SECONDS=600 scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset fuzz -DUV_FUZZ_SECONDS="${UV_FUZZ_SECONDS:-5}" >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz "$@"
