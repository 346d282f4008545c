# The web build played by touch in headless Chromium (scripts/web-test.sh): run
# by the desktop suite against build/web, skipped where that has not been built.
set(UV_WEB_BUILD_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "The web build that the browser test plays")
add_test(NAME web.browser COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-test.sh" "${UV_WEB_BUILD_DIR}"
                                  "${CMAKE_BINARY_DIR}/web-test")
set_tests_properties(web.browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
