# Fences between libraries. Every library compiles against include roots that
# hold only what it may see: its own headers and those of the libraries it
# declares. The roots are folders of symbolic links made in the build tree, so
# an include across an edge nobody declared ("platform/ui/Button.h" from io,
# "flow/UIManager.h" from data) does not resolve and the build fails with
# "No such file or directory". Include spellings stay those of the source tree.
#
#   layers/modules/<module>/platform/<folder>/X.h   an engine module's public face: one link per
#                                                   header of the folder, never its internal/ part
#   layers/internal/<module>/platform/<folder>      the whole folder, internal/ included: for the
#                                                   module's own sources and its own tests only
#   layers/folders/<library>/<folder>               a game folder (or app/), for that library
#   layers/folders/controller/flow/X.h              the controller's face: the few headers of
#                                                   flow that the folders below it may see
set(UV_LAYER_ROOT "${CMAKE_BINARY_DIR}/layers")

# Makes `link` a symbolic link to `target` unless it already is one.
function(uv_link target link)
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" current)
    if(current STREQUAL target)
      return()
    endif()
    file(REMOVE "${link}")
  endif()
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
endfunction()

# Fills `dir` with one link per top-level header of src/<folder>; links to
# headers that have gone (moved, deleted) are removed. A header added later
# reconfigures the build, so its link appears before anything includes it.
function(uv_header_links dir folder)
  file(MAKE_DIRECTORY "${dir}")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.h")
  set(wanted)
  foreach(h IN LISTS headers)
    get_filename_component(file "${h}" NAME)
    list(APPEND wanted "${file}")
    uv_link("${h}" "${dir}/${file}")
  endforeach()
  file(GLOB present RELATIVE "${dir}" "${dir}/*")
  foreach(file IN LISTS present)
    if(NOT file IN_LIST wanted)
      file(REMOVE "${dir}/${file}")
    endif()
  endforeach()
endfunction()

# The include roots of engine module `name` made of src/platform/<folders>.
function(uv_module_roots name)
  foreach(folder IN LISTS ARGN)
    uv_header_links("${UV_LAYER_ROOT}/modules/${name}/platform/${folder}" "platform/${folder}")
    file(MAKE_DIRECTORY "${UV_LAYER_ROOT}/internal/${name}/platform")
    uv_link("${CMAKE_SOURCE_DIR}/src/platform/${folder}" "${UV_LAYER_ROOT}/internal/${name}/platform/${folder}")
  endforeach()
endfunction()

# Lets `target` (a module's own test program) see the internal headers of engine module `module`.
function(uv_sees_internals target module)
  target_include_directories(${target} BEFORE PRIVATE "${UV_LAYER_ROOT}/internal/${module}")
endfunction()

# The include root of folder library `name` holding src/<folder> ("ui/level").
function(uv_folder_root name folder)
  set(root "${UV_LAYER_ROOT}/folders/${name}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  uv_link("${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}")
endfunction()

# -Wshadow=local is GCC's; clang has no such option and says so for every file it compiles.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-Wshadow=local UV_KNOWS_WSHADOW_LOCAL)

set(UV_SHADOW_WARNING "")
if(UV_KNOWS_WSHADOW_LOCAL)
  set(UV_SHADOW_WARNING -Wshadow=local)
endif()

# The include root of a face `name`: only the listed headers of src/<folder>,
# one link each (the controller's face: three headers of flow).
function(uv_face_root name folder)
  set(dir "${UV_LAYER_ROOT}/folders/${name}/${folder}")
  file(MAKE_DIRECTORY "${dir}")
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/src/${folder}/${file}")
      message(FATAL_ERROR "face ${name}: src/${folder}/${file} does not exist")
    endif()
    uv_link("${CMAKE_SOURCE_DIR}/src/${folder}/${file}" "${dir}/${file}")
  endforeach()
  file(GLOB present RELATIVE "${dir}" "${dir}/*")
  foreach(file IN LISTS present)
    if(NOT file IN_LIST ARGN)
      file(REMOVE "${dir}/${file}")
    endif()
  endforeach()
endfunction()

function(uv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${UV_SHADOW_WARNING} -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  # GCC 12 at -O3 reports -Wrestrict inside std::string's char_traits for plain
  # string concatenation (GCC bug 105329, a false positive); only that warning,
  # only for that compiler in Release.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
  if(UV_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
