# The ABIs the Android build is made for: android/abis.txt, read by Gradle too.
# Run on its own to check one ABI:  cmake -DANDROID_ABI=x86_64 -P cmake/AndroidAbis.cmake
cmake_policy(SET CMP0057 NEW)
get_filename_component(uv_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(STRINGS "${uv_root}/android/abis.txt" UV_ANDROID_ABIS REGEX "^[^#].*")
list(TRANSFORM UV_ANDROID_ABIS STRIP)
list(REMOVE_ITEM UV_ANDROID_ABIS "")
if(NOT UV_ANDROID_ABIS)
  message(FATAL_ERROR "android/abis.txt lists no ABI")
endif()
if(DEFINED ANDROID_ABI AND NOT ANDROID_ABI IN_LIST UV_ANDROID_ABIS)
  message(FATAL_ERROR "ANDROID_ABI ${ANDROID_ABI} is not one of the game's ABIs (android/abis.txt: ${UV_ANDROID_ABIS})")
endif()
