# Installing the game and packing it as a .deb:
#
#   cmake --install build/release --prefix /opt/undead-volley
#   (cd build/release && cpack -G DEB)       # build/release/undead-volley_<version>_<arch>.deb
#
# The program goes to bin/, the build's assets folder (the shipped assets with
# the generated sounds and the font) to share/undead-volley/assets, where the
# program finds them beside itself; a desktop entry and an icon made from the
# game's logo go where desktops look for them.
include(GNUInstallDirs)

install(TARGETS undead-volley RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_BINARY_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/undead-volley/assets")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/undead-volley.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

# The icon: the logo's lettering centred on a round night-sky badge.
file(READ "${CMAKE_SOURCE_DIR}/assets/art/ui/logo.svg" uv_logo)
string(REGEX REPLACE "^[^<]*<svg[^>]*>" "" uv_logo_body "${uv_logo}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" uv_logo_body "${uv_logo_body}")
set(uv_icon "${CMAKE_BINARY_DIR}/packaging/undead-volley.svg")
file(WRITE "${uv_icon}"
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n"
  "  <defs><radialGradient id=\"uv-sky\" cx=\"256\" cy=\"200\" r=\"300\" gradientUnits=\"userSpaceOnUse\">"
  "<stop offset=\"0\" stop-color=\"#4a3a78\"/><stop offset=\"1\" stop-color=\"#160f2b\"/></radialGradient></defs>\n"
  "  <rect x=\"16\" y=\"16\" width=\"480\" height=\"480\" rx=\"96\" fill=\"url(#uv-sky)\" stroke=\"#1c1526\" stroke-width=\"12\"/>\n"
  "  <circle cx=\"368\" cy=\"128\" r=\"56\" fill=\"#f3eec8\" opacity=\"0.9\"/>\n"
  "  <path d=\"M16 404 Q128 372 256 392 T496 380 L496 400 Q496 496 400 496 L112 496 Q16 496 16 400 Z\" fill=\"#2b2140\"/>\n"
  "  <g transform=\"translate(20 178) scale(0.5244)\">${uv_logo_body}</g>\n"
  "</svg>\n")
install(FILES "${uv_icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

set(CPACK_PACKAGE_NAME "undead-volley")
set(CPACK_PACKAGE_VENDOR "Undead Volley developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D action game: throw injectors, rockets and bombs at zombie waves")
set(CPACK_PACKAGE_CONTACT "Undead Volley developers <dev@undead-volley.invalid>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "undead-volley")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# The libraries the program links (SDL2, OpenAL, SQLite, Box2D, ...) as found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
