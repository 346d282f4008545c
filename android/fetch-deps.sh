#!/usr/bin/env bash
# Checks out the sources of the libraries the Android build compiles with the NDK
# into android/external/ (the desktop build uses Debian's packages instead).
# Needs git and network access; run once before the first Gradle build.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p external
fetch() {  # name url tag
  if [ -d "external/$1/.git" ]; then echo "fetch-deps: $1 is there"; return; fi
  git clone --depth 1 --branch "$3" "$2" "external/$1"
}
fetch SDL        https://github.com/libsdl-org/SDL.git           release-2.30.2
fetch SDL_image  https://github.com/libsdl-org/SDL_image.git     release-2.8.2
fetch SDL_ttf    https://github.com/libsdl-org/SDL_ttf.git       release-2.22.0
fetch box2d      https://github.com/erincatto/box2d.git          v2.4.1
fetch openal     https://github.com/kcat/openal-soft.git         1.23.1
fetch json       https://github.com/nlohmann/json.git            v3.11.3
fetch pugixml    https://github.com/zeux/pugixml.git             v1.14
fetch sqlite     https://github.com/azadkuh/sqlite-amalgamation.git 3.38.2
