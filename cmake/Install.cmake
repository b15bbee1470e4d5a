# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the quiz and its picture manager with their menu entries, icon,
# manual pages, AppStream metadata, licence and changelog.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)

# The release's day in the metadata and the manual page, and its time as a
# Debian changelog's trailer line gives it ("Wed, 16 Dec 2026 00:00:00 +0000").
zelanor_release_date(${ZELANOR_RELEASE_EPOCH} "%Y-%m-%d" ZELANOR_RELEASE_DATE)
zelanor_release_date(${ZELANOR_RELEASE_EPOCH} "%a, %d %b %Y %H:%M:%S +0000" ZELANOR_CHANGELOG_DATE)

# Named after the package, not the CMake project.
set(ZELANOR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zelanor)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(generated_dir ${PROJECT_BINARY_DIR}/install)

# The quiz, and the picture manager that carries the demo drawings, fills the
# teacher's folder with them and starts the quiz from the same folder.
foreach(program zelanor zelanor-fotografie)
    if(NOT TARGET ${program})
        continue()
    endif()
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # A stripped program (the .deb's) loses the compilers' notes as well, as
    # Debian's own packages do.
    if(CMAKE_STRIP)
        install(CODE "
            if(CMAKE_INSTALL_DO_STRIP)
                execute_process(
                    COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
                    COMMAND_ERROR_IS_FATAL ANY)
            endif()
        ")
    endif()
endforeach()

install(DIRECTORY ${ZELANOR_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Two menu entries: the quiz, which the picture manager starts in the
# teacher's folder (~/Obrázky/Zelanor) after filling its empty places with
# the demo drawings, and the picture manager itself. Exec= names the program
# by its full path, since a prefix such as /opt/zelanor is not on PATH; the
# prefix is only known when installing (cmake --install --prefix, or /usr in
# the .deb). The package installs nothing into a user's folder, so
# installing it again, upgrading and removing it never touch the photographs.
foreach(entry ${ZELANOR_APP_ID} ${ZELANOR_APP_ID}.fotografie)
    install(CODE "
        set(ZELANOR_MANAGER \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zelanor-fotografie\")
        configure_file(\"${packaging_dir}/${entry}.desktop.in\" \"${generated_dir}/${entry}.desktop\" @ONLY)
    ")
    install(FILES ${generated_dir}/${entry}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endforeach()

# A photo set (*.zelanor) is a file type of its own, which the picture
# manager's entry opens; the package's trigger of shared-mime-info makes it known.
install(FILES ${packaging_dir}/${ZELANOR_APP_ID}.photoset.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${ZELANOR_APP_ID}.xml)

# The screenshots are the pictures in docs/, as the project's web site
# publishes them.
set(ZELANOR_SCREENSHOTS_URL "${PROJECT_HOMEPAGE_URL}docs")
configure_file(${packaging_dir}/${ZELANOR_APP_ID}.metainfo.xml.in
               ${generated_dir}/${ZELANOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated_dir}/${ZELANOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${packaging_dir}/copyright DESTINATION ${ZELANOR_DOC_DIR})

# The manual pages and the changelog carry the release; Debian wants them
# compressed with gzip -9n (no name or time stamp inside, so the package
# builds the same every time).
configure_file(${packaging_dir}/changelog.in ${generated_dir}/changelog @ONLY)
set(manual_pages zelanor.6 zelanor-fotografie.6)
foreach(page ${manual_pages})
    configure_file(${packaging_dir}/${page}.in ${generated_dir}/${page} @ONLY)
endforeach()
set(compressed)
foreach(name changelog ${manual_pages})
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
foreach(page ${manual_pages})
    install(FILES ${generated_dir}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
