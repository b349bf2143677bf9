# A Debian package of what cmake --install puts in place (the two programs, their modules, desktop
# entries and the icon), for the site's other workstations: cpack -G DEB in the build folder.
# Debian's own packages provide Qt, libpq and the fonts; the package depends on them, the libraries
# the programs and their modules link (Qt Charts, Qt Network) found by dpkg-shlibdeps and the rest
# named below.
set(QUORVEL_PACKAGE_MAINTAINER "Site administrator <root@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR Tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quorvel concierge desk (Kestal) and its maintenance program (Vantor)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the database drivers, the window system plugins, libpq,
# libcrypto (libssl3 holds libcrypto.so.3), the report fonts, the spelling library and dictionary,
# the desktop's opener and the print spooler's "lp".
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, qt6-qpa-plugins, libpq5, libssl3, fonts-liberation2, fonts-dejavu-core, libhunspell-1.7-0, hunspell-en-us, xdg-utils, cups-client")
include(CPack)
