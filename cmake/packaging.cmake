# The Debian package: "cpack -G DEB" in the build folder makes quorvane_VERSION-REVISION_ARCH.deb
# of everything "cmake --install" puts in place, under /usr. tests/package/check-package holds it
# to lintian's pedantic checks.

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

# The package's own revision of this version: quorvane_1.3.0-1_amd64.deb.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link come from dpkg-shlibdeps; Qt loads its SQLite driver at run
# time, so that one is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# Arial's metrics, which the windows are laid out for; Wayland without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland")

# What Debian asks of every package's documentation folder: the licence in its machine-readable
# form and the package's changelog, whose newest entry must be this version and revision.
set(debian_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^quorvane \\(${debian_version}\\) ")
    message(FATAL_ERROR "cmake/debian/changelog has no entry for ${debian_version} at its top: "
                        "\"${newest_entry}\"")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog
               ${CMAKE_BINARY_DIR}/debian/changelog.Debian COPYONLY)
quorvane_gzip(${CMAKE_BINARY_DIR}/debian/changelog.Debian)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
              ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvane)

include(CPack)
