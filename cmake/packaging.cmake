# The Debian package: "cpack -G DEB" in the build folder makes quorvane_VERSION_ARCH.deb of
# everything "cmake --install" puts in place, under /usr.

set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_CONTACT "The Quorvane developers <quorvane@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.org/quorvane/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "predict football scores from the week's team averages")
# Debian shows the description as it is, so its lines are kept short here.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Pick a home and a visiting team and Quorvane predicts the final score from\n"
       "the teams' season averages in the week's data file. Add the betting line\n"
       "for either side, save the game to a list, print the list, and look up the\n"
       "standings of any division.\n"
       "\n"
       "The command-line companion quorvane-data builds the week's files from a\n"
       "season's real results, predicts whole schedules, and prints standings and\n"
       "the saved games.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link come from dpkg-shlibdeps; Qt loads its SQLite driver at run
# time, so that one is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# Arial's metrics, which the windows are laid out for; Wayland without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland")

include(CPack)
