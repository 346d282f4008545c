#!/usr/bin/env bash
# Sets a machine up for the web build (the `web` preset): Debian's Emscripten
# and Chromium, and the game's libraries compiled for WebAssembly from their
# Debian source packages. Run it as root on a fresh machine; run it again at
# any time: what is already built is kept.
#
#   scripts/web-setup.sh [DEPS_DIR]        (default: build/web-deps)
#
# The sources come only from Debian's archive, through the ordinary package
# client with an apt configuration of this script's own (its own sources list
# with the archive's deb-src lines, its own state and cache under DEPS_DIR); the
# machine's own apt sources are left as they are. Each package is pinned to the
# exact version below and unpacked once into DEPS_DIR/src; the libraries are
# installed into DEPS_DIR/prefix, which the web preset reads.
#
# Emscripten's ports download from the network, so none is used. Its packaged
# cache of system libraries works and gives OpenAL (libal) and GL; it has no
# zlib, libpng or FreeType. SDL2_image reads PNG through its bundled stb_image
# and SVG through its bundled nanosvg, so it needs neither; SDL2_ttf needs
# FreeType, which is built here from its Debian source without zlib or libpng
# (the game's font is a plain TrueType file). nlohmann-json is header-only:
# the headers of the machine's Debian package are copied in.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="${1:-$root/build/web-deps}"
mkdir -p "$deps"
deps="$(cd "$deps" && pwd)"
prefix="$deps/prefix"
jobs="${UV_WEB_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"

# Debian 12's versions, pinned: a newer upload changes nothing here until this list does.
sources=(
  libsdl2=2.26.5+dfsg-1
  libsdl2-image=2.6.3+dfsg-1
  libsdl2-ttf=2.20.1+dfsg-2
  freetype=2.12.1+dfsg-5+deb12u4
  box2d=2.4.1-3
  sqlite3=3.40.1-2+deb12u2
  pugixml=1.13-0.2
)

say() { echo "web-setup: $*"; }

# --- Debian packages: the compiler, the browser for the test, build tools ---
packages=(emscripten chromium dpkg-dev cmake ninja-build tcl nlohmann-json3-dev xz-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    say "these packages are missing: ${missing[*]}; run this script as root to install them" >&2
    exit 1
  fi
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
command -v emcmake >/dev/null || { say "emcmake is not on PATH after installing emscripten" >&2; exit 1; }

# --- The private apt configuration that fetches the sources ---
apt="$deps/apt"
mkdir -p "$apt/state/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$apt/preferences.d"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
{
  for suite in bookworm bookworm-updates; do
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main"
  done
  echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main"
} > "$apt/sources.list"
cat > "$apt/apt.conf" <<EOF
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/sources.list.d";
Dir::Etc::preferencesparts "$apt/preferences.d";
Dir::State "$apt/state";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt/cache";
APT::Sandbox::User "root";
EOF
export APT_CONFIG="$apt/apt.conf"

mkdir -p "$deps/src"
need_fetch=0
for s in "${sources[@]}"; do
  [ -f "$deps/src/${s%%=*}_${s#*=}.unpacked" ] || need_fetch=1
done
if [ $need_fetch -eq 1 ] && ! ls "$apt/state/lists/"*Sources* >/dev/null 2>&1; then
  say "reading the archive's source lists"
  apt-get update -q
fi

# Unpacks one source package (pkg=version) into src/<pkg>_<version>/ once; prints that folder.
unpack() {
  local pkg="${1%%=*}" version="${1#*=}"
  local dir="$deps/src/${pkg}_${version}" stamp="$deps/src/${pkg}_${version}.unpacked"
  if [ ! -f "$stamp" ]; then
    local work="$deps/src/.fetch-$pkg"
    rm -rf "$work" "$dir"
    mkdir -p "$work"
    say "fetching the source of $pkg $version" >&2
    (cd "$work" && apt-get source -q "$pkg=$version" > "$deps/src/${pkg}.fetch.log" 2>&1) ||
      { tail -n 20 "$deps/src/${pkg}.fetch.log" >&2; exit 1; }
    local tree
    tree="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    [ -n "$tree" ] || { say "apt-get source $pkg=$version unpacked nothing" >&2; exit 1; }
    mv "$tree" "$dir"
    rm -rf "$work"
    touch "$stamp"
  fi
  echo "$dir"
}

declare -A tree
for s in "${sources[@]}"; do
  tree[${s%%=*}]="$(unpack "$s")"
done

# --- Building for WebAssembly into DEPS_DIR/prefix ---
# Each library is configured with Emscripten's CMake wrapper, built and
# installed once; its stamp names the version, so a new pin rebuilds it.
mkdir -p "$prefix/include" "$prefix/lib"
wasm_cmake() {
  local name="$1" src="$2"; shift 2
  local stamp="$prefix/.built-$name-$(basename "$src")"
  [ -f "$stamp" ] && return 0
  say "building $name for WebAssembly"
  local bld="$deps/build/$name"
  rm -rf "$bld"
  mkdir -p "$deps/build"
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$bld.log" 2>&1 || { tail -n 30 "$bld.log"; exit 1; }
  cmake --build "$bld" -j "$jobs" >> "$bld.log" 2>&1 || { tail -n 30 "$bld.log"; exit 1; }
  cmake --install "$bld" >> "$bld.log" 2>&1 || { tail -n 30 "$bld.log"; exit 1; }
  touch "$stamp"
}

# SQLite's Debian source is its full tree: its amalgamation is generated with
# the machine's own compiler and tclsh, then compiled for WebAssembly.
wasm_sqlite() {
  local stamp="$prefix/.built-sqlite3-$(basename "${tree[sqlite3]}")" bld="$deps/build/sqlite3"
  [ -f "$stamp" ] && return 0
  say "building sqlite3 for WebAssembly"
  rm -rf "$bld"
  mkdir -p "$bld"
  (cd "$bld" && "${tree[sqlite3]}/configure" --disable-tcl --disable-readline > configure.log 2>&1 \
     && make sqlite3.c > make.log 2>&1) || { tail -n 30 "$bld"/*.log; exit 1; }
  # One thread, no extensions to load.
  emcc -O2 -c "$bld/sqlite3.c" -o "$bld/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$bld/sqlite3.o"
  cp "$bld/sqlite3.h" "$bld/sqlite3ext.h" "$prefix/include/"
  touch "$stamp"
}

# The libraries that need no other are built side by side (each configure
# compiles hundreds of small probes with emcc, one at a time); SDL2_image and
# SDL2_ttf follow once SDL2 and FreeType are in.
pids=()
# SDL2's Emscripten video and audio drivers, as a static library, no threads
# (the game runs on one thread and the page is not cross-origin isolated).
wasm_cmake sdl2 "${tree[libsdl2]}" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_THREADS=OFF & pids+=($!)
wasm_cmake freetype "${tree[freetype]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON & pids+=($!)
# Box2D with 64-bit user data (web/box2d/b2_user_settings.h): the engine keeps 64-bit ids there.
mkdir -p "$prefix/include/box2d"
cp "$root/web/box2d/b2_user_settings.h" "$prefix/include/box2d/"
wasm_cmake box2d-user64 "${tree[box2d]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
  -DBOX2D_USER_SETTINGS=ON -DCMAKE_CXX_FLAGS="-I$root/web/box2d" & pids+=($!)
wasm_cmake pugixml "${tree[pugixml]}" -DPUGIXML_BUILD_TESTS=OFF & pids+=($!)
wasm_sqlite & pids+=($!)
for pid in "${pids[@]}"; do
  wait "$pid" || { say "a library failed to build (its log is under $deps/build)" >&2; exit 1; }
done
# PNG through the bundled stb_image, SVG through the bundled nanosvg; nothing else.
wasm_cmake sdl2_image "${tree[libsdl2-image]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF & pids=($!)
wasm_cmake sdl2_ttf "${tree[libsdl2-ttf]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  & pids+=($!)
for pid in "${pids[@]}"; do
  wait "$pid" || { say "a library failed to build (its log is under $deps/build)" >&2; exit 1; }
done

# nlohmann-json is headers only: the machine's Debian package has them.
if [ ! -d "$prefix/include/nlohmann" ]; then
  cp -r /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/share/cmake/nlohmann_json"
  cp /usr/share/cmake/nlohmann_json/*.cmake "$prefix/share/cmake/nlohmann_json/"
fi

# SDL2 links a test program: the proof that the port works with this Emscripten.
probe="$deps/build/sdl-probe"
mkdir -p "$probe"
cat > "$probe/probe.c" <<'EOF'
#include <SDL.h>
int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_TIMER) != 0) return 1;
    SDL_version v;
    SDL_GetVersion(&v);
    SDL_Log("SDL %d.%d.%d", v.major, v.minor, v.patch);
    SDL_Quit();
    return 0;
}
EOF
# (synchronous instantiation: this Emscripten would fetch() the .wasm, which Node 20 refuses for a path)
emcc -O1 -sWASM_ASYNC_COMPILATION=0 "$probe/probe.c" -I"$prefix/include/SDL2" "$prefix/lib/libSDL2.a" -o "$probe/probe.js"
node "$probe/probe.js" 2>&1 | grep -q "SDL 2.26.5" || { say "the SDL2 test program did not run" >&2; exit 1; }
say "SDL2 2.26.5 links and runs a test program"

# The browser test's driver, pinned by web/package-lock.json.
if [ -f "$root/web/package-lock.json" ] && [ ! -d "$root/web/node_modules/puppeteer-core" ]; then
  say "installing the browser test's driver"
  (cd "$root/web" && npm ci --no-audit --no-fund --ignore-scripts)
fi
say "ready: cmake --preset web && cmake --build --preset web"
