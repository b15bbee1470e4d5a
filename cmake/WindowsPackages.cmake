# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows user gets: zelanor.exe and zelanor-fotografie.exe with their
# icon, version information and application manifest, and, built by the
# target windows_packages (scripts/windows runs it after the programs), three
# packages in the build folder:
#   zelanor-<version>-windows-x64.zip  the folder zelanor-<version>\, the
#                                      programs with the demo pictures in obr\
#   zelanor-<version>-setup.exe        installs the programs for all users or
#                                      for one, and the demo pictures into the
#                                      teacher's folder where places are empty
#   zelanor-<version>.msi              the same for all users, for schools
# Each holds the stripped programs, README.txt, LICENSE.txt and the licences
# of the libraries linked into them (packaging/windows/texts.py), as text with
# CRLF line ends.
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(ZELANOR_MAKENSIS makensis REQUIRED)
find_program(ZELANOR_WIXL wixl REQUIRED)
find_program(ZELANOR_WIXL_HEAT wixl-heat REQUIRED)

set(windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
set(generated_dir ${PROJECT_BINARY_DIR}/windows)
set(package_name zelanor-${PROJECT_VERSION})
# What goes into the programs' folder, and the zip's folder: the same with obr\.
set(ZELANOR_STAGE_DIR ${generated_dir}/stage/programs)
set(zip_stage_dir ${generated_dir}/stage/${package_name})
set(ZELANOR_ZIP_FILE ${PROJECT_BINARY_DIR}/${package_name}-windows-x64.zip)
set(ZELANOR_SETUP_FILE ${PROJECT_BINARY_DIR}/${package_name}-setup.exe)
set(ZELANOR_MSI_FILE ${PROJECT_BINARY_DIR}/${package_name}.msi)

zelanor_release_date(${ZELANOR_RELEASE_EPOCH} "%Y" release_year)
# The release's time, or SOURCE_DATE_EPOCH's, dates what the packages hold.
zelanor_release_date(${ZELANOR_RELEASE_EPOCH} "%s" release_epoch)
set(ZELANOR_PUBLISHER "Zelanor developers")
set(ZELANOR_COPYRIGHT "Copyright (C) ${release_year} The Zelanor developers. GPL-3.0-or-later.")
set(ZELANOR_WINDOWS_DESCRIPTION "Zelanor – obrázkový kvíz bobovitých rostlin")
set(ZELANOR_MANAGER_DESCRIPTION "Zelanor – vlastní fotografie")
# Windows versions have four numbers.
set(version_numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH})
list(TRANSFORM version_numbers REPLACE "^$" "0")
list(APPEND version_numbers 0)
list(JOIN version_numbers "," ZELANOR_VERSION_COMMAS)
list(JOIN version_numbers "." ZELANOR_VERSION_QUAD)

# A program's resources: the icon (drawn by tools/artwork), its version and
# its manifest. Debian's mingw-w64 links no manifest of its own, nor does the
# static Qt; tests/windows/check-packages.sh makes sure each program has one.
function(zelanor_windows_resources target file description)
    get_filename_component(ZELANOR_PROGRAM ${file} NAME_WE)
    set(ZELANOR_PROGRAM_FILE ${file})
    set(ZELANOR_PROGRAM_DESCRIPTION "${description}")
    set(ZELANOR_PROGRAM_MANIFEST ${generated_dir}/${ZELANOR_PROGRAM}.manifest)
    configure_file(${windows_dir}/program.manifest.in ${ZELANOR_PROGRAM_MANIFEST} @ONLY)
    configure_file(${windows_dir}/zelanor.rc.in ${generated_dir}/${ZELANOR_PROGRAM}.rc @ONLY)
    target_sources(${target} PRIVATE ${generated_dir}/${ZELANOR_PROGRAM}.rc)
    set_source_files_properties(${generated_dir}/${ZELANOR_PROGRAM}.rc TARGET_DIRECTORY ${target}
        PROPERTIES OBJECT_DEPENDS "${ZELANOR_WINDOWS_ICON};${ZELANOR_PROGRAM_MANIFEST}")
    add_dependencies(${target} zelanor_icons)
endfunction()
zelanor_windows_resources(zelanor zelanor.exe "${ZELANOR_WINDOWS_DESCRIPTION}")
zelanor_windows_resources(zelanor-fotografie zelanor-fotografie.exe "${ZELANOR_MANAGER_DESCRIPTION}")

# The library prefixes in the order scripts/windows gives them: Qt,
# libjpeg-turbo, libexif (GoogleTest, not shipped), libwebp, libtiff, Qt's
# image format plug-ins, zlib, libzip, LittleCMS, libde265, dav1d, libheif
# and libpng. Each is named <package>-<Debian version>-<digest>.
list(GET ZELANOR_WINDOWS_PREFIXES 0 qt_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 1 jpeg_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 2 exif_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 4 webp_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 5 tiff_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 6 imageformats_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 7 zlib_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 8 libzip_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 9 lcms2_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 10 de265_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 11 dav1d_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 12 heif_prefix)
list(GET ZELANOR_WINDOWS_PREFIXES 13 png_prefix)
set(sources "")
foreach(prefix IN ITEMS ${qt_prefix} ${jpeg_prefix} ${exif_prefix} ${webp_prefix} ${tiff_prefix}
        ${imageformats_prefix} ${zlib_prefix} ${libzip_prefix} ${lcms2_prefix} ${de265_prefix} ${dav1d_prefix}
        ${heif_prefix} ${png_prefix})
    get_filename_component(name ${prefix} NAME)
    # Each word of a package's name starts with a letter, its version with a
    # digit; a name may end in a version of its own (libpng1.6).
    string(REGEX REPLACE "^([a-z][a-z0-9.+]*(-[a-z][a-z0-9.+]*)*)-([0-9].*)-[0-9a-f]+$" "\\1 \\3" source
        "${name}")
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
# README.txt lists them one a line; the test package.windows.libraries
# compares each with the newest version Debian offers.
list(JOIN sources "\n  " ZELANOR_WINDOWS_SOURCES)
list(JOIN sources "\n" source_lines)
file(WRITE ${generated_dir}/libraries.txt "${source_lines}\n")

# The folders the packages are made from, the uninstaller's list of files
# and the MSI's components of the texts.
configure_file(${windows_dir}/README.txt.in ${generated_dir}/README.txt @ONLY)
set(stage_stamp ${generated_dir}/stage.done)
set(ZELANOR_UNINSTALL_LIST ${generated_dir}/uninstall-list.nsh)
set(msi_texts ${generated_dir}/texts.wxs)
add_custom_command(
    OUTPUT ${stage_stamp} ${ZELANOR_UNINSTALL_LIST} ${msi_texts}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${generated_dir}/stage
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZELANOR_STAGE_DIR}
    # strip stamps a Windows program with the time, unless this says which.
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}
        ${CMAKE_STRIP} --strip-all -o ${ZELANOR_STAGE_DIR}/zelanor.exe $<TARGET_FILE:zelanor>
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}
        ${CMAKE_STRIP} --strip-all -o ${ZELANOR_STAGE_DIR}/zelanor-fotografie.exe $<TARGET_FILE:zelanor-fotografie>
    COMMAND Python3::Interpreter ${windows_dir}/texts.py ${ZELANOR_STAGE_DIR} ${generated_dir}/README.txt
        ${PROJECT_SOURCE_DIR}/LICENSE ${qt_prefix} ${jpeg_prefix} ${exif_prefix} ${webp_prefix} ${tiff_prefix}
        ${imageformats_prefix} ${zlib_prefix} ${libzip_prefix} ${lcms2_prefix} ${de265_prefix} ${dav1d_prefix}
        ${heif_prefix} ${png_prefix}
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${ZELANOR_STAGE_DIR} -DOUTPUT=${ZELANOR_UNINSTALL_LIST}
        -P ${windows_dir}/uninstall-list.cmake
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${ZELANOR_STAGE_DIR} -DHEAT=${ZELANOR_WIXL_HEAT} -DOUTPUT=${msi_texts}
        -P ${windows_dir}/msi-texts.cmake
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ZELANOR_STAGE_DIR} ${zip_stage_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ZELANOR_DEMO_DIR}/obr ${zip_stage_dir}/obr
    COMMAND ${CMAKE_COMMAND} -E touch ${stage_stamp}
    DEPENDS zelanor zelanor-fotografie demo_pictures ${ZELANOR_DEMO_DIR}/.drawn ${generated_dir}/README.txt
        ${windows_dir}/texts.py ${windows_dir}/uninstall-list.cmake ${windows_dir}/msi-texts.cmake
        ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Gathering the Windows packages' files in ${generated_dir}/stage"
    VERBATIM
)

# The same files give the same zip: zip.py dates them with the release.
add_custom_command(
    OUTPUT ${ZELANOR_ZIP_FILE}
    COMMAND Python3::Interpreter ${windows_dir}/zip.py ${ZELANOR_ZIP_FILE} ${zip_stage_dir} ${release_epoch}
    DEPENDS ${stage_stamp} ${windows_dir}/zip.py
    COMMENT "Packing ${ZELANOR_ZIP_FILE}"
    VERBATIM
)

configure_file(${windows_dir}/zelanor.nsi.in ${generated_dir}/zelanor.nsi @ONLY)
add_custom_command(
    OUTPUT ${ZELANOR_SETUP_FILE}
    COMMAND ${ZELANOR_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${generated_dir}/zelanor.nsi
    DEPENDS ${stage_stamp} ${generated_dir}/zelanor.nsi zelanor_icons ${ZELANOR_WINDOWS_ICON} ${ZELANOR_INSTALLER_PANEL}
    COMMENT "Building the installer ${ZELANOR_SETUP_FILE}"
    VERBATIM
)

# wixl finds files by paths relative to the folder it runs in (the build
# folder), and takes the version with -D, as the upgrade test gives another.
file(RELATIVE_PATH ZELANOR_MSI_ICON ${PROJECT_BINARY_DIR} ${ZELANOR_WINDOWS_ICON})
file(RELATIVE_PATH msi_stage ${PROJECT_BINARY_DIR} ${ZELANOR_STAGE_DIR})
configure_file(${windows_dir}/zelanor.wxs.in ${generated_dir}/zelanor.wxs @ONLY)
add_custom_command(
    OUTPUT ${ZELANOR_MSI_FILE}
    COMMAND ${ZELANOR_WIXL} --arch x64 -D Version=${PROJECT_VERSION} -D Win64=yes -D Stage=${msi_stage}
        -o ${ZELANOR_MSI_FILE} ${generated_dir}/zelanor.wxs ${msi_texts}
    DEPENDS ${stage_stamp} ${msi_texts} ${generated_dir}/zelanor.wxs zelanor_icons ${ZELANOR_WINDOWS_ICON}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Building the Windows Installer package ${ZELANOR_MSI_FILE}"
    VERBATIM
)

add_custom_target(windows_packages DEPENDS ${ZELANOR_ZIP_FILE} ${ZELANOR_SETUP_FILE} ${ZELANOR_MSI_FILE})
