# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the MSI's components for the files below STAGE other than the
# programs (which zelanor.wxs.in names, with their shortcuts): the README and
# the licences, as the component group "Texts", with wixl-heat.
#   cmake -DSTAGE=<folder> -DHEAT=<wixl-heat> -DOUTPUT=<file.wxs> -P msi-texts.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
list(FILTER files EXCLUDE REGEX "\\.exe$")
list(SORT files)
# The folder's own files first: wixl-heat starts a folder element wherever
# the folder changes from one file to the next.
set(top ${files})
list(FILTER top EXCLUDE REGEX "/")
list(FILTER files INCLUDE REGEX "/")
list(TRANSFORM top PREPEND "./")
list(TRANSFORM files PREPEND "./")
list(JOIN top "\n" top_lines)
list(JOIN files "\n" lines)
file(WRITE "${OUTPUT}.list" "${top_lines}\n${lines}\n")
execute_process(
    COMMAND "${HEAT}" --prefix ./ --var var.Stage --component-group Texts --directory-ref INSTALLDIR --win64
    INPUT_FILE "${OUTPUT}.list" OUTPUT_FILE "${OUTPUT}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${OUTPUT}.list")
