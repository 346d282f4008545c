#!/usr/bin/env bash
# What of the Android project can be checked without an NDK: the manifest (one
# full-screen landscape activity that is the launcher and exists in the Java
# sources, loading the game's libmain.so), the ABI list that Gradle and CMake
# share, and the asset packing of a desktop build's assets folder.
#
#   scripts/android-check.sh BUILD_ASSETS_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
assets="${1:?usage: android-check.sh BUILD_ASSETS_DIR}"
fail() { echo "android-check: $*" >&2; exit 1; }

python3 - "$root/android" <<'PY'
import pathlib, sys, xml.etree.ElementTree as ET
android = pathlib.Path(sys.argv[1])
NS = "{http://schemas.android.com/apk/res/android}"
def fail(msg):
    sys.exit("android-check: " + msg)
manifest = ET.parse(android / "app/src/main/AndroidManifest.xml").getroot()
app = manifest.find("application")
if app is None: fail("the manifest has no <application>")
if "Fullscreen" not in app.get(NS + "theme", ""): fail("the application theme is not full screen")
activities = app.findall("activity")
if len(activities) != 1: fail(f"expected one activity, found {len(activities)}")
act = activities[0]
if act.get(NS + "screenOrientation") not in ("landscape", "sensorLandscape", "userLandscape"):
    fail("the activity is not in landscape: " + str(act.get(NS + "screenOrientation")))
actions = [a.get(NS + "name") for f in act.findall("intent-filter") for a in f.findall("action")]
categories = [c.get(NS + "name") for f in act.findall("intent-filter") for c in f.findall("category")]
if "android.intent.action.MAIN" not in actions or "android.intent.category.LAUNCHER" not in categories:
    fail("the activity is not the launcher")
gradle = (android / "app/build.gradle").read_text()
namespace = gradle.split("namespace '")[1].split("'")[0]
name = act.get(NS + "name")
full = namespace + name if name.startswith(".") else name
java = android / "app/src/main/java" / (full.replace(".", "/") + ".java")
if not java.is_file(): fail(f"the activity {full} has no source {java}")
source = java.read_text()
if "extends SDLActivity" not in source or '"main"' not in source or '"SDL2"' not in source:
    fail(f"{java.name} must extend SDLActivity and load SDL2 and main")
if "file('../abis.txt')" not in gradle or "abiFilters(*gameAbis)" not in gradle:
    fail("app/build.gradle must take its abiFilters from abis.txt")
if "path file('../../CMakeLists.txt')" not in gradle:
    fail("app/build.gradle must build the game's CMake project")
print("android-check: manifest, activity and Gradle files are consistent", flush=True)
PY

# Every listed ABI passes the CMake check, and one outside the list does not.
while IFS= read -r abi; do
  case "$abi" in ''|'#'*) continue ;; esac
  cmake -DANDROID_ABI="$abi" -P "$root/cmake/AndroidAbis.cmake" || fail "CMake refuses the listed ABI $abi"
done < "$root/android/abis.txt"
if cmake -DANDROID_ABI=mips -P "$root/cmake/AndroidAbis.cmake" 2>/dev/null; then
  fail "CMake accepts the ABI mips, which abis.txt does not list"
fi
echo "android-check: the ABI list is shared by Gradle and CMake"

# The packed assets are the build's assets, each listed in the index with its size.
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$root/scripts/android-pack-assets.sh" --from "$assets" --to "$out/assets" >/dev/null
expected="$(cd "$assets" && find . -type f ! -name assets.index | sed 's|^\./||' | LC_ALL=C sort)"
listed="$(tail -n +2 "$out/assets/assets.index" | cut -d' ' -f2- | LC_ALL=C sort)"
[ "$expected" = "$listed" ] || fail "the index does not list exactly the build's assets"
tail -n +2 "$out/assets/assets.index" | while read -r size path; do
  [ "$(stat -c %s "$out/assets/$path")" = "$size" ] || fail "$path: the index's size is wrong"
  cmp -s "$assets/$path" "$out/assets/$path" || fail "$path differs from the build's"
done
for needed in scenes/Menu.json fonts/DejaVuSans-Bold.ttf sounds/click.wav; do
  grep -q " $needed\$" "$out/assets/assets.index" || fail "the packed assets lack $needed"
done
echo "android-check: $(echo "$expected" | wc -l) asset files packed and indexed"
