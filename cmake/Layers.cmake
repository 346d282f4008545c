# Each layer sees only the include roots of itself and the layers below it.
# The roots are folders of symbolic links made in the build tree, so that an
# include of a higher layer's header ("flow/UIManager.h" from the engine) does
# not resolve and the build fails.
set(UV_LAYER_ROOT "${CMAKE_BINARY_DIR}/layers")

function(uv_layer_root name)
  set(root "${UV_LAYER_ROOT}/${name}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS "${root}/${folder}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

function(uv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  if(UV_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
