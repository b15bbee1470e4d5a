# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds for 64-bit Windows with Debian's mingw-w64 compilers. The
# posix-threads flavour is the one whose libstdc++ has std::thread and
# std::mutex. Libraries built for Windows are found only in the compiler's own
# folder and in the prefixes listed in ZELANOR_WINDOWS_PREFIXES (a CMake list,
# or colon-separated in the environment variable of the same name), never among
# the host's; programs (moc, rcc, pkg-config) come from the host. Windows
# programs built here run under Wine, so CTest can run cross-built tests.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DZELANOR_WINDOWS_PREFIXES="<qt>;<libjpeg-turbo>;<libexif>"
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELANOR_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELANOR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELANOR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELANOR_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${ZELANOR_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZELANOR_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile projects read this file again: hand them the prefixes.
if(NOT DEFINED ZELANOR_WINDOWS_PREFIXES AND DEFINED ENV{ZELANOR_WINDOWS_PREFIXES})
    string(REPLACE ":" ";" ZELANOR_WINDOWS_PREFIXES "$ENV{ZELANOR_WINDOWS_PREFIXES}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELANOR_WINDOWS_PREFIXES)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELANOR_MINGW_TRIPLET} ${ZELANOR_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the .pc files of the Windows prefixes alone.
set(pkg_config_dirs "")
foreach(prefix IN LISTS ZELANOR_WINDOWS_PREFIXES)
    list(APPEND pkg_config_dirs "${prefix}/lib/pkgconfig")
endforeach()
string(REPLACE ";" ":" pkg_config_dirs "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
unset(pkg_config_dirs)

# Everything static: a Windows program finds no DLL of the compilers' beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# A prefix holding winpthreads (tools/windows/build-libraries.sh builds it
# with a patch) is searched first, so that the -lpthread the compilers add
# links it instead of the compilers' own libwinpthread.a: with that one, a
# thread's thread_local objects are destroyed after their storage has been
# freed, and a fault there at a thread's end can leave a lock held that
# stops the program at exit.
foreach(prefix IN LISTS ZELANOR_WINDOWS_PREFIXES)
    if(EXISTS "${prefix}/lib/libwinpthread.a")
        string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -L${prefix}/lib")
    endif()
endforeach()

# tools/windows/wine-run runs them in the project's own Wine prefix.
find_program(ZELANOR_WINE NAMES wine)
if(ZELANOR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/windows/wine-run)
endif()
