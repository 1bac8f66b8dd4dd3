# The Debian package (`cmake --build BUILD --target package`): what `cmake --install` puts under
# /usr, stripped, with the Debian runtime packages the programs' libraries come from (worked out
# by dpkg-shlibdeps) and the parts loaded at run time that no library names.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qolt)
set(CPACK_PACKAGE_VENDOR "QOLT")
set(CPACK_PACKAGE_CONTACT "QOLT developers <qolt@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Amateur-radio spot viewer for Japanese operators")
set(CPACK_PACKAGE_INSTALL_DIRECTORY qolt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6webenginecore6-bin, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, dbus, fonts-noto-cjk, hamradio-files")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, fluid-soundfont-gm, libhamlib-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine64")
# gzip: much quicker to make than xz, and the package stays small once stripped.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# Only the program's own parts: never the test-only libraries the build also makes.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};QOLT;ALL;/")
include(CPack)
