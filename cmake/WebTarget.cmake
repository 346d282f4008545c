# The web build's program: undead-volley.html, .js, .wasm and .data (the build's
# assets at /assets and the automation scripts at /scripts, packed), started by
# web/main.cpp in the page of web/shell.html.

# The build's assets are made by programs that run on this machine (the sound
# and font generators), so a native build of the same sources makes them.
include(ExternalProject)
set(UV_WEB_HOST_DIR "${CMAKE_BINARY_DIR}/host")
ExternalProject_Add(uv_web_host_assets
  SOURCE_DIR "${CMAKE_SOURCE_DIR}"
  BINARY_DIR "${UV_WEB_HOST_DIR}"
  CMAKE_ARGS -G Ninja -DCMAKE_BUILD_TYPE=Release -DUV_BUILD_TESTS=OFF -DUV_BUILD_BENCH=OFF
             -DCMAKE_CXX_COMPILER=c++
  BUILD_COMMAND ${CMAKE_COMMAND} --build "${UV_WEB_HOST_DIR}" --target uv_assets
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
set(UV_WEB_ASSETS "${UV_WEB_HOST_DIR}/assets")

set_property(TARGET undead-volley PROPERTY SOURCES "${CMAKE_SOURCE_DIR}/web/main.cpp")
set_target_properties(undead-volley PROPERTIES SUFFIX ".html"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/library_web.js")
add_dependencies(undead-volley uv_web_host_assets)
target_link_options(undead-volley PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lidbfs.js "--js-library=${CMAKE_SOURCE_DIR}/web/library_web.js"
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
  "--preload-file=${UV_WEB_ASSETS}@/assets" "--preload-file=${CMAKE_SOURCE_DIR}/tests/scripts@/scripts")
# (MINIFY_HTML=0: this Emscripten's HTML minifier step fails on a shell file of its own.)
target_link_options(undead-volley PRIVATE -fexceptions)
# Emscripten's link step runs its JavaScript optimiser with the machine's node,
# which finds Debian's acorn (node-acorn) only on NODE_PATH.
set_target_properties(undead-volley PROPERTIES
  LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
