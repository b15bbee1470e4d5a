# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the quiz with its demo pictures, menu entry, icon, manual page,
# AppStream metadata, licence and changelog.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)

# The release's day in the metadata and the manual page, and its time as a
# Debian changelog's trailer line gives it ("Wed, 16 Dec 2026 00:00:00 +0000").
zelanor_release_date(${ZELANOR_RELEASE_EPOCH} "%Y-%m-%d" ZELANOR_RELEASE_DATE)
zelanor_release_date(${ZELANOR_RELEASE_EPOCH} "%a, %d %b %Y %H:%M:%S +0000" ZELANOR_CHANGELOG_DATE)

set(ZELANOR_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/zelanor)
# Named after the package, not the CMake project.
set(ZELANOR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zelanor)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(generated_dir ${PROJECT_BINARY_DIR}/install)

if(TARGET zelanor)
    install(TARGETS zelanor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # A stripped program (the .deb's) loses the compilers' notes as well, as
    # Debian's own packages do.
    if(CMAKE_STRIP)
        install(CODE "
            if(CMAKE_INSTALL_DO_STRIP)
                execute_process(
                    COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zelanor\"
                    COMMAND_ERROR_IS_FATAL ANY)
            endif()
        ")
    endif()
endif()

# The program looks for obr/ in its working directory; the launcher starts it
# in share/zelanor, where the demo pictures go.
install(DIRECTORY ${ZELANOR_DEMO_DIR}/obr DESTINATION ${ZELANOR_SHARE_DIR})
install(DIRECTORY ${ZELANOR_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Path= must name the installed pictures' folder, and Exec= the program by its
# full path, since a prefix such as /opt/zelanor is not on PATH; the prefix is
# only known when installing (cmake --install --prefix, or /usr in the .deb).
set(desktop_template ${packaging_dir}/${ZELANOR_APP_ID}.desktop.in)
set(desktop_file ${generated_dir}/${ZELANOR_APP_ID}.desktop)
install(CODE "
    set(ZELANOR_PICTURES_DIR \"\${CMAKE_INSTALL_PREFIX}/${ZELANOR_SHARE_DIR}\")
    set(ZELANOR_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zelanor\")
    configure_file(\"${desktop_template}\" \"${desktop_file}\" @ONLY)
")
install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The screenshots are the pictures in docs/, as the project's web site
# publishes them.
set(ZELANOR_SCREENSHOTS_URL "${PROJECT_HOMEPAGE_URL}docs")
configure_file(${packaging_dir}/${ZELANOR_APP_ID}.metainfo.xml.in
               ${generated_dir}/${ZELANOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated_dir}/${ZELANOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${packaging_dir}/copyright DESTINATION ${ZELANOR_DOC_DIR})

# The manual page and the changelog carry the release; Debian wants both
# compressed with gzip -9n (no name or time stamp inside, so the package
# builds the same every time).
configure_file(${packaging_dir}/changelog.in ${generated_dir}/changelog @ONLY)
configure_file(${packaging_dir}/zelanor.6.in ${generated_dir}/zelanor.6 @ONLY)
set(compressed)
foreach(name changelog zelanor.6)
    add_custom_command(
        OUTPUT ${generated_dir}/${name}.gz
        COMMAND gzip -9n --force --keep ${generated_dir}/${name}
        DEPENDS ${generated_dir}/${name}
        COMMENT "Compressing ${name}"
        VERBATIM
    )
    list(APPEND compressed ${generated_dir}/${name}.gz)
endforeach()
add_custom_target(zelanor_documents ALL DEPENDS ${compressed})
install(FILES ${generated_dir}/changelog.gz DESTINATION ${ZELANOR_DOC_DIR})
install(FILES ${generated_dir}/zelanor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
