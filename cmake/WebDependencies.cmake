# The libraries of the web build, compiled for WebAssembly from their Debian
# source packages by scripts/web-setup.sh into UV_WEB_DEPS. Each gets the target
# name the desktop's packages give, so the rest of the build is the same; OpenAL
# and GL come with Emscripten itself.
set(UV_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The web build's libraries (scripts/web-setup.sh)")
if(NOT EXISTS "${UV_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${UV_WEB_DEPS}/lib/libsqlite3.a")
  message(FATAL_ERROR "The web build needs its libraries in ${UV_WEB_DEPS}: run scripts/web-setup.sh (as root) first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${UV_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${UV_WEB_DEPS}")

# Emscripten's own SDL2 package (its port, which downloads) lies in its sysroot:
# every package is taken from UV_WEB_DEPS by name.
foreach(pkg SDL2 SDL2_image SDL2_ttf box2d pugixml)
  set(${pkg}_DIR "${UV_WEB_DEPS}/lib/cmake/${pkg}" CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG and JPEG through its bundled stb_image here, but its
# package file asks for libpng and libjpeg all the same: stand-ins that link nothing.
foreach(stb_format PNG JPEG)
  if(NOT TARGET ${stb_format}::${stb_format})
    add_library(${stb_format}::${stb_format} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
# Built with 64-bit user data (web/box2d/b2_user_settings.h); its users must see the same.
set_property(TARGET box2d::box2d APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS B2_USER_SETTINGS)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
# The static SDL2 package names its library SDL2::SDL2-static; the game links SDL2::SDL2.
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
foreach(lib SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
# Emscripten's own OpenAL, over the page's Web Audio.
add_library(uv_web_openal INTERFACE)
target_link_options(uv_web_openal INTERFACE -lopenal)
add_library(PkgConfig::OPENAL ALIAS uv_web_openal)

# Emscripten's libc++ 13 lacks some C++20 library parts the game uses: they
# come from web/compat, forced into every file of this build only.
add_compile_options("SHELL:-isystem ${CMAKE_SOURCE_DIR}/web/compat/include"
                    "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/LibraryCompat.h")
# The game throws and catches (the JSON reader does): Emscripten leaves that off unless asked.
add_compile_options(-fexceptions)
