# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the uninstaller's list of what the installer puts in its folder: a
# Delete line for every file below STAGE, then an RMDir line for every folder,
# the deepest first, so that a folder goes only once it is empty.
#   cmake -DSTAGE=<folder> -DOUTPUT=<file.nsh> -P uninstall-list.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${STAGE}" "${STAGE}/*")
list(REMOVE_ITEM folders ${files})
list(SORT files)
list(SORT folders ORDER DESCENDING)
set(lines "")
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" file "${file}")
    string(APPEND lines "Delete \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" folder "${folder}")
    string(APPEND lines "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
