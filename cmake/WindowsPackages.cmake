# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows user gets: zelanor.exe with its icon and version information,
# and, built by the target windows_packages (scripts/windows runs it after the
# program), a portable zip and an NSIS installer in the build folder:
#   zelanor-<version>-windows-x64.zip  the folder zelanor-<version>\
#   zelanor-<version>-setup.exe        installs the same into Program Files\Zelanor
# Both hold the stripped program, the demo pictures in obr\, README.txt,
# LICENSE.txt and the licences of the libraries linked into the program
# (packaging/windows/texts.py), as text with CRLF line ends.
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(ZELANOR_MAKENSIS makensis REQUIRED)

set(windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
set(generated_dir ${PROJECT_BINARY_DIR}/windows)
set(package_name zelanor-${PROJECT_VERSION})
set(ZELANOR_STAGE_DIR ${generated_dir}/stage/${package_name})
set(ZELANOR_ZIP_FILE ${PROJECT_BINARY_DIR}/${package_name}-windows-x64.zip)
set(ZELANOR_SETUP_FILE ${PROJECT_BINARY_DIR}/${package_name}-setup.exe)

zelanor_release_date(${ZELANOR_RELEASE_EPOCH} "%Y" release_year)
# The release's time, or SOURCE_DATE_EPOCH's, dates what the packages hold.
zelanor_release_date(${ZELANOR_RELEASE_EPOCH} "%s" release_epoch)
set(ZELANOR_PUBLISHER "Zelanor developers")
set(ZELANOR_COPYRIGHT "Copyright (C) ${release_year} The Zelanor developers. GPL-3.0-or-later.")
set(ZELANOR_WINDOWS_DESCRIPTION "Zelanor – obrázkový kvíz bobovitých rostlin")
# Windows versions have four numbers.
set(version_numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH})
list(TRANSFORM version_numbers REPLACE "^$" "0")
list(APPEND version_numbers 0)
list(JOIN version_numbers "," ZELANOR_VERSION_COMMAS)
list(JOIN version_numbers "." ZELANOR_VERSION_QUAD)

# The program's resources: its icon (drawn by tools/artwork) and version.
configure_file(${windows_dir}/zelanor.rc.in ${generated_dir}/zelanor.rc @ONLY)
target_sources(zelanor PRIVATE ${generated_dir}/zelanor.rc)
set_source_files_properties(${generated_dir}/zelanor.rc TARGET_DIRECTORY zelanor
    PROPERTIES OBJECT_DEPENDS ${ZELANOR_WINDOWS_ICON})
add_dependencies(zelanor zelanor_icons)

# The library prefixes in the order scripts/windows gives them: Qt,
# libjpeg-turbo, libexif (and GoogleTest, not shipped). Each is named
# <package>-<Debian version>-<digest>.
list(GET ZELANOR_WINDOWS_PREFIXES 0 qt_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 1 jpeg_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 2 exif_prefix)
set(sources "")
foreach(prefix IN ITEMS ${qt_prefix} ${jpeg_prefix} ${exif_prefix})
    get_filename_component(name ${prefix} NAME)
    string(REGEX REPLACE "^([a-z0-9-]+[a-z])-([0-9].*)-[0-9a-f]+$" "\\1 \\2" source "${name}")
    list(APPEND sources "${source}")
endforeach()
list(GET sources 0 qt_source)
string(REGEX REPLACE "^qt6-base ([0-9.]+).*" "\\1" ZELANOR_QT_VERSION "${qt_source}")
# The compilers' run-time code comes from their own source packages.
execute_process(
    COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}\\n"
        mingw-w64-x86-64-dev gcc-mingw-w64-x86-64-posix-runtime
    OUTPUT_VARIABLE runtime_sources OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" runtime_sources "${runtime_sources}")
list(APPEND sources ${runtime_sources})
list(JOIN sources ", " ZELANOR_WINDOWS_SOURCES)

# The folder both packages are made from.
configure_file(${windows_dir}/README.txt.in ${generated_dir}/README.txt @ONLY)
set(stage_stamp ${generated_dir}/stage.done)
set(ZELANOR_UNINSTALL_LIST ${generated_dir}/uninstall-list.nsh)
add_custom_command(
    OUTPUT ${stage_stamp} ${ZELANOR_UNINSTALL_LIST}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${generated_dir}/stage
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZELANOR_STAGE_DIR}
    # strip stamps a Windows program with the time, unless this says which.
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}
        ${CMAKE_STRIP} --strip-all -o ${ZELANOR_STAGE_DIR}/zelanor.exe $<TARGET_FILE:zelanor>
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ZELANOR_DEMO_DIR}/obr ${ZELANOR_STAGE_DIR}/obr
    COMMAND Python3::Interpreter ${windows_dir}/texts.py ${ZELANOR_STAGE_DIR} ${generated_dir}/README.txt
        ${PROJECT_SOURCE_DIR}/LICENSE ${qt_prefix} ${jpeg_prefix} ${exif_prefix}
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${ZELANOR_STAGE_DIR} -DOUTPUT=${ZELANOR_UNINSTALL_LIST}
        -P ${windows_dir}/uninstall-list.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stage_stamp}
    DEPENDS zelanor demo_pictures ${ZELANOR_DEMO_DIR}/.drawn ${generated_dir}/README.txt
        ${windows_dir}/texts.py ${windows_dir}/uninstall-list.cmake ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Gathering the Windows packages' files in ${ZELANOR_STAGE_DIR}"
    VERBATIM
)

# The same files give the same zip: zip.py dates them with the release.
add_custom_command(
    OUTPUT ${ZELANOR_ZIP_FILE}
    COMMAND Python3::Interpreter ${windows_dir}/zip.py ${ZELANOR_ZIP_FILE} ${ZELANOR_STAGE_DIR} ${release_epoch}
    DEPENDS ${stage_stamp} ${windows_dir}/zip.py
    COMMENT "Packing ${ZELANOR_ZIP_FILE}"
    VERBATIM
)

configure_file(${windows_dir}/zelanor.nsi.in ${generated_dir}/zelanor.nsi @ONLY)
add_custom_command(
    OUTPUT ${ZELANOR_SETUP_FILE}
    COMMAND ${ZELANOR_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${generated_dir}/zelanor.nsi
    DEPENDS ${stage_stamp} ${generated_dir}/zelanor.nsi ${ZELANOR_WINDOWS_ICON} ${ZELANOR_INSTALLER_PANEL}
    COMMENT "Building the installer ${ZELANOR_SETUP_FILE}"
    VERBATIM
)

add_custom_target(windows_packages DEPENDS ${ZELANOR_ZIP_FILE} ${ZELANOR_SETUP_FILE})
