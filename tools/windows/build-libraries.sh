#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the libraries of the Windows build from Debian's source packages
# with cmake/mingw-w64-x86_64.cmake, each into its own prefix under the cache
# folder, named by its Debian version and a digest of how it is built (the
# options below, the patches of tools/windows/patches/<package>/ and the
# prefixes it builds on), so a prefix is built once and reused by every later
# build on the machine. Prints the prefixes, one a line: Qt, libjpeg-turbo,
# libexif, GoogleTest, libwebp, libtiff, Qt's WebP, TIFF and GIF plug-ins
# (qt6-imageformats), zlib, libzip, LittleCMS (lcms2), libde265, dav1d,
# libheif and libpng, and last winpthreads (mingw-w64), which only the
# programs link, in place of the compilers' own; the build's own messages go
# to standard error, and each build's full log to <cache>/logs/.
#
# Each source package is taken at its newest version in Debian 12's release,
# updates and security suites together (tools/debian-sources.sh), through
# apt lists of its own in <cache>/apt, so a security update Debian ships
# reaches the next build, and only the libraries whose version changed, and
# those built on them, are built again. The compilers come from
# scripts/windows. ZELANOR_JOBS sets the parallel jobs (default 2);
# compiler output is cached by ccache, when installed, in <cache>/ccache.
# Usage: tools/windows/build-libraries.sh <cache folder>
set -euo pipefail
shopt -s inherit_errexit

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cache="$1"
jobs="${ZELANOR_JOBS:-2}"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
mkdir -p "$cache/downloads" "$cache/logs" "$cache/work"

say() { echo "windows: $*" >&2; }

source "$root/tools/debian-sources.sh"
use_newest_debian_sources "$cache/apt"

launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_DIR="$cache/ccache" CCACHE_MAXSIZE=3G
    # Qt compiles with precompiled headers, which ccache takes only with these.
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The newest version apt offers of a source package without its epoch, as
# the cache's folders are named.
source_version() {
    newest_source_version "$1" | sed 's/^[0-9]*://'
}

# The first eight hex digits of the SHA-256 of its arguments and of the files
# of a patch folder (when there is one).
recipe_digest() {
    local patches="$1"
    shift
    {
        printf '%s\n' "$@"
        if [[ -d $patches ]]; then cat "$patches"/*.patch; fi
    } | sha256sum | cut -c1-8
}

# A digest of the headers of a static library in its prefix: all that a
# library built on it takes from it (Qt from libjpeg-turbo, libpng and zlib,
# libtiff from libjpeg-turbo and zlib, ...), since the programs link the
# static library itself. Those built on a library that keeps no path to it
# are keyed by its headers, not by its folder, so that a Debian update that
# leaves its interface alone rebuilds that library and the programs only.
headers_digest() {
    find "$1/include" -type f -print0 | sort -z | xargs -0 cat | sha256sum | cut -c1-8
}

# Unpacks a source package, with Debian's patches applied and then ours, into
# <cache>/work/<package>/source; prints that folder. A folder left by an
# interrupted build of the same recipe is kept, so that the build goes on
# where it stopped.
unpack() {
    local package="$1" version="$2" recipe="$3"
    local downloads="$cache/downloads/$package-$version" work="$cache/work/$package"
    if [[ -d $work/source && $(cat "$work/recipe" 2>/dev/null) == "$recipe" ]]; then
        say "going on with the build in $work"
        echo "$work/source"
        return
    fi
    if [[ ! -f "$downloads/.complete" ]]; then
        rm -rf "$downloads"
        mkdir -p "$downloads"
        (cd "$downloads" &&
            apt-get source -qq --download-only "$package=$(newest_source_version "$package")" >/dev/null 2>&1)
        touch "$downloads/.complete"
    fi
    rm -rf "$work"
    mkdir -p "$work"
    dpkg-source -x --no-check "$downloads"/*.dsc "$work/source" >/dev/null
    local patch
    for patch in "$root/tools/windows/patches/$package"/*.patch; do
        [[ -f $patch ]] || continue
        patch -d "$work/source" -p1 --quiet --forward <"$patch" >&2
    done
    echo "$recipe" >"$work/recipe"
    echo "$work/source"
}

# Runs a build step with its output in the log; shows the log's end on failure.
logged() {
    local log="$1"
    shift
    if ! "$@" >>"$log" 2>&1; then
        say "failed; the end of $log:"
        tail -n 40 "$log" >&2
        exit 1
    fi
}

# The upstream files that hold a package's licence and notices (tar patterns,
# matched across folders). Qt's bundled libraries each name theirs in a
# qt_attribution.json beside them.
notice_patterns() {
    case "$1" in
        qt6-base) echo '*/LICENSES/* */src/*qt_attribution.json */src/*LICENSE* */src/*LICENCE* */src/*COPYING*' ;;
        libjpeg-turbo) echo '*/LICENSE.md */README.ijg' ;;
        libexif) echo '*/COPYING */AUTHORS' ;;
        googletest) echo '*/LICENSE' ;;
        libwebp) echo '*/COPYING */PATENTS' ;;
        tiff) echo '*/LICENSE.md' ;;
        qt6-imageformats) echo '*/LICENSES/*' ;;
        zlib) echo '*/README' ;;
        libzip) echo '*/LICENSE */AUTHORS' ;;
        lcms2) echo '*/COPYING */AUTHORS' ;;
        libde265) echo '*/COPYING */AUTHORS' ;;
        dav1d) echo '*/COPYING */PATENTS' ;;
        libheif) echo '*/COPYING' ;;
        mingw-w64) echo '*/mingw-w64-libraries/winpthreads/COPYING' ;;
        libpng1.6) echo '*/LICENSE */AUTHORS' ;;
    esac
}

# Puts the licence texts of a built package into <prefix>/share/licenses/<package>:
# Debian's copyright file as copyright, and the upstream files of
# notice_patterns under upstream/, with their paths in the source. Taken from
# the downloaded source package, so a prefix built before this step gets them
# too. The Windows packages ship them beside the program.
install_notices() {
    local package="$1" version="$2" prefix="$3"
    local target="$prefix/share/licenses/$package" downloads="$cache/downloads/$package-$version"
    [[ -f $target/copyright ]] && return
    local patterns
    read -r -a patterns <<<"$(notice_patterns "$package")"
    rm -rf "$target"
    mkdir -p "$target/upstream"
    # Every upstream tarball has one top folder, which the paths leave out.
    # Some source packages carry the tarball's signature beside it.
    tar -xf "$(find "$downloads" -maxdepth 1 -name '*.orig.tar.*' ! -name '*.asc' | head -n 1)" \
        -C "$target/upstream" --strip-components=1 --wildcards "${patterns[@]}"
    tar -xf "$(ls "$downloads"/*.debian.tar.*)" -O debian/copyright >"$target/copyright.part"
    mv "$target/copyright.part" "$target/copyright"
}

# Builds a package into <cache>/<package>-<version>-<digest> unless it is
# there; <recipe> is a function that builds <source> into <prefix>. Prints the
# prefix.
build_once() {
    local package="$1" recipe="$2" digest="$3"
    local version prefix log started
    version=$(source_version "$package")
    prefix="$cache/$package-$version-$digest"
    if [[ -f "$prefix/.built" ]]; then
        install_notices "$package" "$version" "$prefix"
        echo "$prefix"
        return
    fi
    log="$cache/logs/$package-$version-$digest.log"
    started=$(date +%s)
    say "building $package $version into $prefix (log: $log)"
    rm -rf "$prefix"
    local source
    source=$(unpack "$package" "$version" "$version-$digest")
    "$recipe" "$source" "$prefix" "$log"
    rm -rf "$cache/work/$package"
    touch "$prefix/.built"
    install_notices "$package" "$version" "$prefix"
    say "built $package in $(($(date +%s) - started)) s"
    echo "$prefix"
}

# Configures <source>/build for Windows with its install prefix, unless an
# interrupted build left it configured for the same prefix.
cmake_configure() {
    local source="$1" prefix="$2" log="$3"
    shift 3
    if [[ -f $source/build/build.ninja ]] &&
        grep -qxF "CMAKE_INSTALL_PREFIX:PATH=$prefix" "$source/build/CMakeCache.txt"; then
        return
    fi
    logged "$log" cmake -G Ninja -S "$source" -B "$source/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
}

# libjpeg-turbo with its SIMD code (nasm) and arithmetic coding, as in
# Debian's build; the library's IJG interface only.
jpeg_options=(-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_ARITH_DEC=ON -DWITH_ARITH_ENC=ON
    -DWITH_SIMD=ON)
build_jpeg() {
    local source="$1" prefix="$2" log="$3"
    # Its install folders are taken as relative to the current folder, not to the prefix.
    cmake_configure "$source" "$prefix" "$log" \
        -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include" "${jpeg_options[@]}"
    logged "$log" cmake --build "$source/build" --parallel "$jobs" --target install
}

# libexif: Debian's source comes without a configure script.
exif_options=(--disable-shared --enable-static --disable-nls --disable-docs)
# An autotools package's configure script made and run for the cross
# compilers, once: an interrupted build goes on with its Makefile.
autotools_configure() {
    local prefix="$1" log="$2"
    shift 2
    if [[ ! -f Makefile ]]; then
        logged "$log" autoreconf -fi
        logged "$log" ./configure --host=x86_64-w64-mingw32 --prefix="$prefix" "$@" \
            CC="x86_64-w64-mingw32-gcc-posix" CFLAGS="-O2"
    fi
}

build_exif() {
    local source="$1" prefix="$2" log="$3"
    cd "$source"
    autotools_configure "$prefix" "$log" "${exif_options[@]}"
    logged "$log" make -j"$jobs"
    logged "$log" make install
    cd - >/dev/null
}

# Qt's base module, static, with only what the program and its tests use:
# Core, Gui, Widgets, Test, the windows platform plug-in and the JPEG image
# plug-in (on the libjpeg-turbo above, so the program carries one libjpeg).
# The host's moc, rcc and uic of the same version do the code generation.
# - Direct2D off: its platform plug-in is not needed, and without it Qt draws
#   text with GDI, which also draws bitmap fonts (MS Sans Serif).
# - FreeType (bundled) on: the offscreen platform, which the window tests run
#   on, draws text with it; the program itself draws with GDI.
# - tablet events off: Debian's source leaves out the wintab headers.
# - the windowsvista style off: the program chooses the Windows style itself.
# - every third-party library bundled, except libjpeg and libpng, which read
#   a teacher's photographs and web pages' pictures: PNG through the libpng
#   below (on the zlib below), so that Debian's fixes of it reach the
#   program. Qt's own zlib, its symbols prefixed with z_, stays inside Qt
#   Core for Qt's own compressed data.
# - the file dialog and the tree views on: the picture manager lists its
#   places in a tree and asks for a photograph with the file dialog.
qt_options=(
    -DBUILD_SHARED_LIBS=OFF -DFEATURE_static_runtime=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_pkg_config=OFF
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_testlib=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=ON -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
    -DFEATURE_zstd=OFF -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=ON -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_direct2d=OFF -DFEATURE_tabletevent=OFF -DFEATURE_style_windowsvista=OFF
    -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF -DFEATURE_pdf=OFF -DFEATURE_movie=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF -DFEATURE_undoview=OFF
    -DFEATURE_jalalicalendar=OFF -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_hijricalendar=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_graphicseffect=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_mainwindow=OFF -DFEATURE_toolbar=OFF -DFEATURE_statusbar=OFF -DFEATURE_whatsthis=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF
    -DFEATURE_splashscreen=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_fontcombobox=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_wizard=OFF -DFEATURE_inputdialog=OFF -DFEATURE_errormessage=OFF
    -DFEATURE_progressdialog=OFF -DFEATURE_columnview=OFF -DFEATURE_tablewidget=OFF
    -DFEATURE_tableview=OFF -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_syntaxhighlighter=OFF -DFEATURE_textbrowser=OFF -DFEATURE_toolbox=OFF -DFEATURE_commandlinkbutton=OFF
)
build_qt() {
    local source="$1" prefix="$2" log="$3"
    cmake_configure "$source" "$prefix" "$log" -DZELANOR_WINDOWS_PREFIXES="$jpeg_prefix;$png_prefix;$zlib_prefix" \
        "${qt_options[@]}"
    logged "$log" cmake --build "$source/build" --parallel "$jobs"
    logged "$log" cmake --install "$source/build"
}

gtest_options=(-DBUILD_GMOCK=ON -DCMAKE_INSTALL_LIBDIR=lib)
build_gtest() {
    local source="$1" prefix="$2" log="$3"
    cmake_configure "$source" "$prefix" "$log" "${gtest_options[@]}"
    logged "$log" cmake --build "$source/build" --parallel "$jobs" --target install
}

# libwebp: the codec, its demuxer (animations) and its muxer, which Qt's
# plug-in and the tests' animations use; none of its programs. Without its
# threads, which Qt's plug-in does not ask for: their Threads::Threads in
# WebP's CMake targets stops the plug-ins' configuration (Qt cannot make
# that target global).
webp_options=(-DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=ON)
build_webp() {
    local source="$1" prefix="$2" log="$3"
    cmake_configure "$source" "$prefix" "$log" "${webp_options[@]}"
    logged "$log" cmake --build "$source/build" --parallel "$jobs" --target install
}

# libtiff with the codecs it carries itself (LZW, PackBits, CCITT …), JPEG
# on the libjpeg-turbo above, as scanners write, and Deflate (Adobe's and the
# older one) on the zlib below, as image editors write; none of its
# programs. A program that links it statically links libjpeg and zlib after
# it.
tiff_options=(-DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib -Dtiff-tools=OFF -Dtiff-tests=OFF
    -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF -Djpeg=ON -Dold-jpeg=ON -Djpeg12=OFF -Dzlib=ON -Dlibdeflate=OFF
    -Dpixarlog=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Djbig=OFF -Dlerc=OFF -Dsphinx=OFF)
build_tiff() {
    local source="$1" prefix="$2" log="$3"
    cmake_configure "$source" "$prefix" "$log" -DZELANOR_WINDOWS_PREFIXES="$jpeg_prefix;$zlib_prefix" \
        "${tiff_options[@]}"
    logged "$log" cmake --build "$source/build" --parallel "$jobs" --target install
}

# Qt's image format plug-ins for WebP and TIFF, static, on the libraries
# above; and beside them Qt's GIF plug-in, built alone from Qt's base source
# by tools/windows/gif-plugin (Qt's own build above leaves GIF out, and
# building it in would mean building all of Qt again).
imageformats_options=(-DBUILD_SHARED_LIBS=OFF -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_webp=ON -DFEATURE_system_webp=ON -DFEATURE_tiff=ON -DFEATURE_system_tiff=ON
    -DFEATURE_jasper=OFF -DFEATURE_mng=OFF)
gif_recipe="$root/tools/windows/gif-plugin/CMakeLists.txt"
build_imageformats() {
    local source="$1" prefix="$2" log="$3"
    cmake_configure "$source" "$prefix" "$log" \
        -DZELANOR_WINDOWS_PREFIXES="$qt_prefix;$png_prefix;$zlib_prefix;$jpeg_prefix;$webp_prefix;$tiff_prefix" \
        "${imageformats_options[@]}"
    logged "$log" cmake --build "$source/build" --parallel "$jobs"
    logged "$log" cmake --install "$source/build"
    local base_version base
    base_version=$(source_version qt6-base)
    base=$(unpack qt6-base "$base_version" "$base_version-gif-$(sha256sum <"$gif_recipe" | cut -c1-8)")
    logged "$log" cmake -G Ninja -S "$(dirname "$gif_recipe")" -B "$base/gif-build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DZELANOR_WINDOWS_PREFIXES="$qt_prefix;$png_prefix;$zlib_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_GIF_SOURCE="$base/src/plugins/imageformats/gif"
    logged "$log" cmake --build "$base/gif-build" --parallel "$jobs" --target install
    rm -rf "$cache/work/qt6-base"
}

# zlib for libtiff, libzip and libpng, static, with its own configure script
# (Debian's source has no Windows makefile). Qt carries a zlib of its own
# inside Qt Core.
zlib_options=(--static)
build_zlib() {
    local source="$1" prefix="$2" log="$3"
    cd "$source"
    logged "$log" env CHOST=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix CFLAGS=-O2 \
        ./configure --prefix="$prefix" "${zlib_options[@]}"
    logged "$log" make -j"$jobs" libz.a
    logged "$log" make install
    cd - >/dev/null
}

# libzip, static, reading and writing photo sets: deflate through the zlib
# above, no other compression, no encryption (an encrypted set is refused)
# and none of its tools.
libzip_options=(-DBUILD_SHARED_LIBS=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF
    -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DCMAKE_INSTALL_LIBDIR=lib)
build_libzip() {
    local source="$1" prefix="$2" log="$3"
    cmake_configure "$source" "$prefix" "$log" -DZELANOR_WINDOWS_PREFIXES="$zlib_prefix" "${libzip_options[@]}"
    logged "$log" cmake --build "$source/build" --parallel "$jobs" --target install
}

# LittleCMS, static, which turns the colours of CMYK JPEG photos by their
# embedded ICC profile into sRGB: the library alone, without its programs,
# which would want libjpeg and libtiff, and without the GPL plug-ins. Its
# locks stay on (configure finds the threads of the -posix compilers), so
# that pictures can be turned in several threads; on Windows they are
# Windows' own critical sections.
lcms2_options=(--disable-shared --enable-static --without-jpeg --without-tiff --without-zlib)
build_lcms2() {
    local source="$1" prefix="$2" log="$3"
    cd "$source"
    # Debian's patches change configure.ac.
    autotools_configure "$prefix" "$log" "${lcms2_options[@]}"
    logged "$log" make -C src -j"$jobs"
    logged "$log" make -C src install
    logged "$log" make -C include install
    logged "$log" make install-pkgconfigDATA
    cd - >/dev/null
}

# libde265, static, the HEVC decoder under libheif (the photos of iPhones and
# of Samsung's phones), on Windows' own threads; none of its programs
# (ENABLE_DECODER and ENABLE_ENCODER build its dec265 and enc265).
de265_options=(-DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib -DENABLE_SDL=OFF -DENABLE_DECODER=OFF
    -DENABLE_ENCODER=OFF)
build_de265() {
    local source="$1" prefix="$2" log="$3"
    cmake_configure "$source" "$prefix" "$log" "${de265_options[@]}"
    logged "$log" cmake --build "$source/build" --parallel "$jobs" --target install
}

# Meson's cross file for the -posix compilers, for dav1d.
meson_cross="[binaries]
c = 'x86_64-w64-mingw32-gcc-posix'
cpp = 'x86_64-w64-mingw32-g++-posix'
ar = 'x86_64-w64-mingw32-gcc-ar-posix'
ranlib = 'x86_64-w64-mingw32-gcc-ranlib-posix'
strip = 'x86_64-w64-mingw32-strip'
windres = 'x86_64-w64-mingw32-windres'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'"

# dav1d, static, the AV1 decoder under libheif (AVIF photos from the web):
# its assembly (nasm), 8- and 10/12-bit pictures, on Windows' own threads;
# none of its programs and tests. Built with meson, -O2 without assertions.
dav1d_options=(--default-library=static --libdir=lib -Doptimization=2 -Ddebug=false -Db_ndebug=true
    -Denable_asm=true -Denable_tools=false -Denable_tests=false -Denable_examples=false -Denable_docs=false)
build_dav1d() {
    local source="$1" prefix="$2" log="$3"
    local cross="$cache/work/x86_64-w64-mingw32.meson"
    printf '%s\n' "$meson_cross" >"$cross"
    # Unless an interrupted build left it set up for the same prefix.
    if [[ ! -f $source/build/build.ninja ]] ||
        ! grep -qxF "prefix = $prefix" "$source/build/meson-private/cmd_line.txt"; then
        rm -rf "$source/build"
        logged "$log" meson setup "$source/build" "$source" --cross-file "$cross" --prefix "$prefix" \
            "${dav1d_options[@]}"
    fi
    logged "$log" meson compile -C "$source/build" -j "$jobs"
    logged "$log" meson install -C "$source/build"
}

# libheif, static, reading HEIC and AVIF photos with the two decoders above
# built in: no encoder, no plug-ins loaded as it runs, none of its programs.
# The gdk-pixbuf loader is left out because pkg-config sees only the
# prefixes of the toolchain file, without gdk-pixbuf. A program that links
# it statically links libde265, dav1d and the C++ run-time after it.
heif_options=(-DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib -DENABLE_PLUGIN_LOADING=OFF -DWITH_EXAMPLES=OFF
    -DWITH_LIBDE265=ON -DWITH_LIBDE265_PLUGIN=OFF -DWITH_DAV1D=ON -DWITH_DAV1D_PLUGIN=OFF
    -DWITH_X265=OFF -DWITH_AOM_DECODER=OFF -DWITH_AOM_ENCODER=OFF -DWITH_SvtEnc=OFF -DWITH_RAV1E=OFF
    -DWITH_DEFLATE_HEADER_COMPRESSION=OFF)
build_heif() {
    local source="$1" prefix="$2" log="$3"
    cmake_configure "$source" "$prefix" "$log" -DZELANOR_WINDOWS_PREFIXES="$de265_prefix;$dav1d_prefix" \
        "${heif_options[@]}"
    # libheif builds without a decoder it does not find: both must be in.
    local decoder
    for decoder in "libde265 (HEIC decoder)" "Dav1d (AVIF decoder)"; do
        if ! grep -qF "$decoder: found (built-in)" "$log"; then
            say "libheif's configuration did not find $decoder; the end of $log:"
            tail -n 40 "$log" >&2
            exit 1
        fi
    done
    logged "$log" cmake --build "$source/build" --parallel "$jobs" --target install
}

# libpng, static, on the zlib above, with which Qt reads PNG pictures; its
# SSE2 filters on, as in Debian's build, and none of its programs and tests.
png_options=(-DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DCMAKE_INSTALL_LIBDIR=lib
    -DPNG_HARDWARE_OPTIMIZATIONS=ON)
build_png() {
    local source="$1" prefix="$2" log="$3"
    cmake_configure "$source" "$prefix" "$log" -DZELANOR_WINDOWS_PREFIXES="$zlib_prefix" "${png_options[@]}"
    logged "$log" cmake --build "$source/build" --parallel "$jobs" --target install
}

# winpthreads, the POSIX threads under the C++ run-time (std::thread, mutexes,
# thread_local objects), from mingw-w64's source with our patch: a thread's
# thread_local objects are destroyed before the storage that holds them is
# freed, and no destructor runs under the library's key lock. Static, in a
# prefix of its own: the programs link it in place of the compilers'
# libwinpthread.a (cmake/mingw-w64-x86_64.cmake), and no other library's
# recipe names it, so a change here builds only this.
winpthreads_options=(--disable-shared --enable-static)
build_winpthreads() {
    local source="$1" prefix="$2" log="$3"
    cd "$source/mingw-w64-libraries/winpthreads"
    autotools_configure "$prefix" "$log" "${winpthreads_options[@]}"
    logged "$log" make -j"$jobs"
    logged "$log" make install
    cd - >/dev/null
}

jpeg_prefix=$(build_once libjpeg-turbo build_jpeg "$(recipe_digest none "${jpeg_options[@]}")")
exif_prefix=$(build_once libexif build_exif "$(recipe_digest none "${exif_options[@]}")")
zlib_prefix=$(build_once zlib build_zlib "$(recipe_digest none "${zlib_options[@]}")")
png_prefix=$(build_once libpng1.6 build_png "$(recipe_digest none "${png_options[@]}" "$zlib_prefix")")
qt_prefix=$(build_once qt6-base build_qt \
    "$(recipe_digest "$root/tools/windows/patches/qt6-base" "${qt_options[@]}" "$(headers_digest "$jpeg_prefix")" \
        "$(headers_digest "$png_prefix")" "$(headers_digest "$zlib_prefix")")")
gtest_prefix=$(build_once googletest build_gtest "$(recipe_digest none "${gtest_options[@]}")")
webp_prefix=$(build_once libwebp build_webp "$(recipe_digest none "${webp_options[@]}")")
tiff_prefix=$(build_once tiff build_tiff \
    "$(recipe_digest none "${tiff_options[@]}" "$(headers_digest "$jpeg_prefix")" "$(headers_digest "$zlib_prefix")")")
imageformats_prefix=$(build_once qt6-imageformats build_imageformats \
    "$(recipe_digest none "${imageformats_options[@]}" "$(cat "$gif_recipe")" "$qt_prefix" \
        "$(headers_digest "$jpeg_prefix")" "$(headers_digest "$webp_prefix")" "$(headers_digest "$tiff_prefix")")")
libzip_prefix=$(build_once libzip build_libzip \
    "$(recipe_digest none "${libzip_options[@]}" "$(headers_digest "$zlib_prefix")")")
lcms2_prefix=$(build_once lcms2 build_lcms2 "$(recipe_digest none "${lcms2_options[@]}")")
de265_prefix=$(build_once libde265 build_de265 "$(recipe_digest none "${de265_options[@]}")")
dav1d_prefix=$(build_once dav1d build_dav1d "$(recipe_digest none "${dav1d_options[@]}" "$meson_cross")")
heif_prefix=$(build_once libheif build_heif \
    "$(recipe_digest none "${heif_options[@]}" "$de265_prefix" "$dav1d_prefix")")
winpthreads_prefix=$(build_once mingw-w64 build_winpthreads \
    "$(recipe_digest "$root/tools/windows/patches/mingw-w64" "${winpthreads_options[@]}")")
printf '%s\n' "$qt_prefix" "$jpeg_prefix" "$exif_prefix" "$gtest_prefix" "$webp_prefix" "$tiff_prefix" \
    "$imageformats_prefix" "$zlib_prefix" "$libzip_prefix" "$lcms2_prefix" "$de265_prefix" "$dav1d_prefix" \
    "$heif_prefix" "$png_prefix" "$winpthreads_prefix"
