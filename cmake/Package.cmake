# SPDX-License-Identifier: GPL-3.0-or-later
# Packing the installed files as a .deb (cpack -G DEB).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelanor)
set(CPACK_PACKAGE_VENDOR "Zelanor")
set(CPACK_PACKAGE_CONTACT "${ZELANOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture quiz for learning eighteen legume plants (in Czech)")
# Debian shows the long description as written: lines of at most 80
# characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Zelanor shows photographs of clovers, medicks, vetches and their kin and"
    "asks for each species' Czech name: a beginner picks it from a list, an"
    "advanced player types it. It comes with drawn pictures to play on; its"
    "picture manager puts your own photographs in their place, in the Zelanor"
    "folder of your Pictures folder, which the package never touches."
)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# Libraries the program links come from dpkg-shlibdeps (libqt6gui6 brings
# Qt's X11 platform plug-in with it); what it cannot see are the Liberation
# fonts that stand in for Times New Roman and Arial, and Qt's image plug-ins
# through which the picture manager reads WebP, TIFF and GIF files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-image-formats-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
