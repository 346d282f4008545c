#!/usr/bin/env bash
# Plays the web build by touch in headless Chromium (web/browser-test.mjs) and
# keeps its screenshots and figures in OUT_DIR.
#
#   scripts/web-test.sh [BUILD_DIR] [OUT_DIR]     (default: build/web, BUILD_DIR/web-test)
#
# Exits 77 (the suite's "skipped") when there is no web build; a web build
# without the browser or the test's driver is a failure, since
# scripts/web-setup.sh installs both.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/web}"
out="${2:-$build/web-test}"
if [ ! -f "$build/undead-volley.html" ] || [ ! -f "$build/undead-volley.wasm" ]; then
  echo "web test skipped: there is no web build in $build (scripts/web-setup.sh as root, then" \
       "cmake --preset web && cmake --build --preset web)"
  exit 77
fi
if [ -z "${UV_CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
  echo "web test: no chromium on PATH (scripts/web-setup.sh installs Debian's; or set UV_CHROMIUM)" >&2
  exit 1
fi
if [ ! -d "$root/web/node_modules/puppeteer-core" ]; then
  echo "web test: the test's driver is not installed (scripts/web-setup.sh, or: cd web && npm ci)" >&2
  exit 1
fi
exec node "$root/web/browser-test.mjs" "$build" "$out"
