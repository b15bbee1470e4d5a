# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the quiz with its demo pictures, launcher and icon, and packing
# it as a .deb (cpack -G DEB).
include(GNUInstallDirs)

set(ZELANOR_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/zelanor)

if(TARGET zelanor)
    install(TARGETS zelanor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The program looks for obr/ in its working directory; the launcher starts it
# in share/zelanor, where the demo pictures go.
install(DIRECTORY ${ZELANOR_DEMO_DIR}/obr DESTINATION ${ZELANOR_SHARE_DIR})
install(DIRECTORY ${ZELANOR_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Path= must name the installed pictures' folder, and Exec= the program by its
# full path, since a prefix such as /opt/zelanor is not on PATH; the prefix is
# only known when installing (cmake --install --prefix, or /usr in the .deb).
set(desktop_template ${PROJECT_SOURCE_DIR}/cmake/zelanor.desktop.in)
set(desktop_file ${PROJECT_BINARY_DIR}/install/zelanor.desktop)
install(CODE "
    set(ZELANOR_PICTURES_DIR \"\${CMAKE_INSTALL_PREFIX}/${ZELANOR_SHARE_DIR}\")
    set(ZELANOR_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zelanor\")
    configure_file(\"${desktop_template}\" \"${desktop_file}\" @ONLY)
")
install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelanor)
set(CPACK_PACKAGE_VENDOR "Zelanor")
set(CPACK_PACKAGE_CONTACT "Zelanor developers <zelanor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture quiz for learning eighteen legume plants (in Czech)")
set(CPACK_PACKAGE_DESCRIPTION
    "Zelanor shows photographs of clovers, medicks, vetches and their kin and asks for each species' Czech name. It comes with illustrations to play on; your own photographs go in its obr folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Libraries the program links come from dpkg-shlibdeps (libqt6gui6 brings
# Qt's X11 platform plug-in with it); what it cannot see are the Liberation
# fonts that stand in for Times New Roman and Arial.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_STRIP_FILES ON)
include(CPack)
