#!/usr/bin/env bash
# Serves the web build (build/web) over HTTP, with the WebAssembly MIME type that
# browsers need to compile the .wasm while it downloads.
#
#   scripts/serve-web.sh [PORT] [ADDRESS] [BUILD_DIR]
#
# PORT defaults to 8080 and ADDRESS to 127.0.0.1 (this machine only); to play on
# a phone on the same network, give this machine's address on that network (or
# 0.0.0.0) and open http://ADDRESS:PORT/undead-volley.html on the phone.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${1:-8080}"
address="${2:-127.0.0.1}"
dir="${3:-$root/build/web}"
if [ ! -f "$dir/undead-volley.html" ]; then
  echo "serve-web: no web build in $dir: run scripts/web-setup.sh, then cmake --preset web && cmake --build --preset web" >&2
  exit 1
fi
echo "serve-web: http://$address:$port/undead-volley.html"
exec python3 - "$dir" "$port" "$address" <<'PY'
import functools, http.server, sys

directory, port, address = sys.argv[1], int(sys.argv[2]), sys.argv[3]

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".html": "text/html; charset=utf-8"}

    def end_headers(self):
        # A new build is picked up at the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass

http.server.ThreadingHTTPServer((address, port), functools.partial(Handler, directory=directory)).serve_forever()
PY
