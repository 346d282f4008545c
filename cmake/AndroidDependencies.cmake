# The libraries of the Android build, compiled from source with the NDK (the
# desktop build takes Debian's packages instead). android/fetch-deps.sh checks
# them out into UV_ANDROID_DEPS; each gets the target name the desktop's
# packages give, so the rest of the build is the same on both.
set(UV_ANDROID_DEPS "${CMAKE_SOURCE_DIR}/android/external" CACHE PATH "Sources of the Android build's libraries")
foreach(dep SDL SDL_image SDL_ttf box2d openal json pugixml sqlite)
  if(NOT EXISTS "${UV_ANDROID_DEPS}/${dep}")
    message(FATAL_ERROR "The Android build needs the sources of ${dep} in ${UV_ANDROID_DEPS}/${dep}: run android/fetch-deps.sh")
  endif()
endforeach()

find_package(Threads REQUIRED)

set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
add_subdirectory("${UV_ANDROID_DEPS}/SDL" deps/SDL EXCLUDE_FROM_ALL)
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
add_subdirectory("${UV_ANDROID_DEPS}/SDL_image" deps/SDL_image EXCLUDE_FROM_ALL)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory("${UV_ANDROID_DEPS}/SDL_ttf" deps/SDL_ttf EXCLUDE_FROM_ALL)

set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
add_subdirectory("${UV_ANDROID_DEPS}/box2d" deps/box2d EXCLUDE_FROM_ALL)
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d ALIAS box2d)
endif()

set(ALSOFT_UTILS OFF CACHE BOOL "" FORCE)
set(ALSOFT_EXAMPLES OFF CACHE BOOL "" FORCE)
set(LIBTYPE STATIC CACHE STRING "" FORCE)
add_subdirectory("${UV_ANDROID_DEPS}/openal" deps/openal EXCLUDE_FROM_ALL)
add_library(PkgConfig::OPENAL ALIAS OpenAL)

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
add_subdirectory("${UV_ANDROID_DEPS}/json" deps/json EXCLUDE_FROM_ALL)
add_subdirectory("${UV_ANDROID_DEPS}/pugixml" deps/pugixml EXCLUDE_FROM_ALL)

add_library(uv_sqlite3 STATIC "${UV_ANDROID_DEPS}/sqlite/sqlite3.c")
target_include_directories(uv_sqlite3 PUBLIC "${UV_ANDROID_DEPS}/sqlite")
add_library(SQLite::SQLite3 ALIAS uv_sqlite3)
