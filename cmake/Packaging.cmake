# Installing the game and packing it as a .deb:
#
#   cmake --install build/release --prefix ~/.local
#   (cd build/release && cpack -G DEB)       # build/release/undead-volley_<version>_<arch>.deb
#
# Debian's places for a game: the program in games/, its assets (the build's
# assets folder: the shipped assets with the generated sounds and digit atlas)
# in share/games/undead-volley, where the program finds them from its own place.
# The DejaVu fonts are links to the system's fonts-dejavu-core, not copies (the
# Android and web builds carry their own). Beside them: the desktop entry, the
# icon (scalable and in PNG sizes, made from the game's logo), the AppStream
# listing, the manual page (made by the program from its own flag table), the
# copyright file and the changelog. scripts/package-check.sh checks the .deb.
include(GNUInstallDirs)

# The reverse-DNS name of the game (Android's application id): the desktop
# entry and the AppStream listing are named by it.
set(UV_APP_ID "com.undeadvolley.game")
set(UV_HOMEPAGE "https://undeadvolley.com" CACHE STRING
    "The game's homepage; the AppStream listing names its screenshots under <homepage>/screenshots/")
set(UV_SYSTEM_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where fonts-dejavu-core puts the DejaVu fonts")
set(uv_packaging "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${uv_packaging}")

# The release: its version is the project's, its date and notes the changelog's
# top entry, which must be of that version.
file(STRINGS "${CMAKE_SOURCE_DIR}/packaging/changelog" uv_changelog)
list(GET uv_changelog 0 uv_changelog_head)
if(NOT uv_changelog_head MATCHES "^undead-volley \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the top entry '${uv_changelog_head}' is not of version "
                      "${PROJECT_VERSION} (project(VERSION) in CMakeLists.txt); add an entry for it")
endif()
foreach(line IN LISTS uv_changelog)
  if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(uv_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND uv_months "${CMAKE_MATCH_2}" uv_month)
    math(EXPR uv_month "${uv_month} + 1" OUTPUT_FORMAT DECIMAL)
    if(uv_month LESS 10)
      set(uv_month "0${uv_month}")
    endif()
    set(UV_RELEASE_DATE "${CMAKE_MATCH_3}-${uv_month}-${CMAKE_MATCH_1}")
    break()
  endif()
endforeach()
if(NOT UV_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog: the top entry has no ' -- NAME <ADDRESS>  DATE' line")
endif()

install(TARGETS undead-volley RUNTIME DESTINATION "${UV_INSTALL_PROGRAM_DIR}")
# Relocations resolved at start and then read-only, as Debian's programs are linked.
target_link_options(undead-volley PRIVATE "LINKER:-z,relro,-z,now")
# The art's notes (Markdown) are for its makers, not read by the game.
install(DIRECTORY "${CMAKE_BINARY_DIR}/assets/" DESTINATION "${UV_INSTALL_ASSETS_DIR}"
        REGEX "/fonts/DejaVu[^/]*\\.ttf$" EXCLUDE PATTERN "*.md" EXCLUDE)
# The fonts as links: relative within /usr (a package's rule), absolute for any other prefix.
install(CODE "
  set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${UV_INSTALL_ASSETS_DIR}/fonts\")
  file(MAKE_DIRECTORY \"\${fonts}\")
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      file(RELATIVE_PATH target \"/usr/${UV_INSTALL_ASSETS_DIR}/fonts\" \"${UV_SYSTEM_FONTS}/\${font}\")
    else()
      set(target \"${UV_SYSTEM_FONTS}/\${font}\")
    endif()
    message(STATUS \"Linking: \${fonts}/\${font} -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\${fonts}/\${font}\" SYMBOLIC)
  endforeach()")

install(FILES "${CMAKE_SOURCE_DIR}/packaging/${UV_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${CMAKE_SOURCE_DIR}/packaging/${UV_APP_ID}.metainfo.xml.in" "${uv_packaging}/${UV_APP_ID}.metainfo.xml"
               @ONLY)
install(FILES "${uv_packaging}/${UV_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icon: the logo's lettering centred on a round night-sky badge.
file(READ "${CMAKE_SOURCE_DIR}/assets/art/ui/logo.svg" uv_logo)
string(REGEX REPLACE "^[^<]*<svg[^>]*>" "" uv_logo_body "${uv_logo}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" uv_logo_body "${uv_logo_body}")
set(uv_icon "${uv_packaging}/undead-volley.svg")
file(WRITE "${uv_icon}.new"
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n"
  "  <defs><radialGradient id=\"uv-sky\" cx=\"256\" cy=\"200\" r=\"300\" gradientUnits=\"userSpaceOnUse\">"
  "<stop offset=\"0\" stop-color=\"#4a3a78\"/><stop offset=\"1\" stop-color=\"#160f2b\"/></radialGradient></defs>\n"
  "  <rect x=\"16\" y=\"16\" width=\"480\" height=\"480\" rx=\"96\" fill=\"url(#uv-sky)\" stroke=\"#1c1526\" stroke-width=\"12\"/>\n"
  "  <circle cx=\"368\" cy=\"128\" r=\"56\" fill=\"#f3eec8\" opacity=\"0.9\"/>\n"
  "  <path d=\"M16 404 Q128 372 256 392 T496 380 L496 400 Q496 496 400 496 L112 496 Q16 496 16 400 Z\" fill=\"#2b2140\"/>\n"
  "  <g transform=\"translate(20 178) scale(0.5244)\">${uv_logo_body}</g>\n"
  "</svg>\n")
# Rewritten only when it changed, so that the PNG icons are not made again at every configure.
file(COPY_FILE "${uv_icon}.new" "${uv_icon}" ONLY_IF_DIFFERENT)
install(FILES "${uv_icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The PNG icons for desktops that take no SVG, rendered from the scalable one.
find_program(UV_RSVG_CONVERT rsvg-convert)
if(UV_RSVG_CONVERT)
  set(uv_png_icons)
  foreach(size 16 32 48 64 128 256)
    set(png "${uv_packaging}/icons/${size}x${size}/undead-volley.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${uv_packaging}/icons/${size}x${size}"
      COMMAND "${UV_RSVG_CONVERT}" --width ${size} --height ${size} --output "${png}" "${uv_icon}"
      DEPENDS "${uv_icon}"
      COMMENT "Rendering the ${size} px icon"
      VERBATIM)
    list(APPEND uv_png_icons "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  add_custom_target(uv_icons ALL DEPENDS ${uv_png_icons})
else()
  message(WARNING "rsvg-convert (librsvg2-bin, scripts/setup.sh installs it) is missing: the build makes no PNG "
                  "icons, and an install has only the scalable one")
endif()

# The manual page, printed by the program from the table its --help and the README's flags come from,
# and the changelog, both compressed as Debian has them (gzip -9n: no name or time stamp inside).
set(uv_manpage "${uv_packaging}/undead-volley.6.gz")
add_custom_command(
  OUTPUT "${uv_manpage}"
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:undead-volley> -DARGUMENT=--manpage
          -DOUTPUT=${uv_packaging}/undead-volley.6 -P "${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake"
  DEPENDS undead-volley "${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake"
  COMMENT "Writing the manual page undead-volley.6"
  VERBATIM)
set(uv_changelog_gz "${uv_packaging}/changelog.gz")
add_custom_command(
  OUTPUT "${uv_changelog_gz}"
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/packaging/changelog -DOUTPUT=${uv_packaging}/changelog
          -P "${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake"
  DEPENDS "${CMAKE_SOURCE_DIR}/packaging/changelog" "${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(uv_package_docs ALL DEPENDS "${uv_manpage}" "${uv_changelog_gz}")
install(FILES "${uv_manpage}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" "${uv_changelog_gz}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/undead-volley")

# The listing's screenshots, made by the game headless at the listing's size:
# cmake --build build/release --target screenshots, then publish
# build/release/packaging/screenshots/*.png at <homepage>/screenshots/.
set(uv_screenshots)
foreach(shot main-menu level shop)
  set(png "${uv_packaging}/screenshots/${shot}.png")
  set(data "${uv_packaging}/screenshots/data-${shot}")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${data}"
    # A sanitizer build's leak check would fail the shot over allocations that system
    # libraries loaded for drawing (glib and modules loaded at run time) keep until exit;
    # the test suite checks the game's own leaks.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:undead-volley> --headless --window 1920x1080 --data-dir "${data}" --seed 1 --now "2027-01-04 12:00:00"
            --script "${CMAKE_SOURCE_DIR}/packaging/screenshots/${shot}.txt" --screenshot "${png}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${data}"
    DEPENDS undead-volley uv_assets "${CMAKE_SOURCE_DIR}/packaging/screenshots/${shot}.txt"
    COMMENT "Taking the screenshot ${shot}.png"
    VERBATIM)
  list(APPEND uv_screenshots "${png}")
endforeach()
add_custom_target(screenshots DEPENDS ${uv_screenshots})

set(CPACK_PACKAGE_NAME "undead-volley")
set(CPACK_PACKAGE_VENDOR "Undead Volley developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D action game: throw injectors, rockets and bombs at zombie waves")
# The extended description, in lines that fit the 80 columns of a package listing.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Undead Volley is played in landscape: the player stands at the left of a\n"
    "battlefield, drags back from the character to aim along a dotted trajectory\n"
    "and throws injectors, rockets and bombs at zombies that arrive in waves from\n"
    "the right. Head shots and combos multiply the damage; coins from the levels,\n"
    "a daily reward and a free-coin bank buy and upgrade weapons, and pets fight\n"
    "beside the player.\n"
    "\n"
    "The game runs in a window (F11: full screen) or headless, for tests and\n"
    "tools, with automation scripts and a bot that plays the levels.")
set(CPACK_PACKAGE_CONTACT "Undead Volley developers <dev@undead-volley.invalid>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "undead-volley")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${UV_HOMEPAGE}")
# The libraries the program links (SDL2, OpenAL, SQLite, Box2D, ...) as found by
# dpkg-shlibdeps, and the fonts its fonts folder links to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
