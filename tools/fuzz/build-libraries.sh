#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds libjpeg-turbo, libexif, libzip and libheif (on libde265 and dav1d)
# from Debian's source packages with the fuzzer's sanitizer and coverage
# flags, as static libraries under <work>/libs, so that the fuzzers see
# inside the decoder, the EXIF parser, the zip reader and the HEIC and AVIF
# readers. Each source package is taken at its newest version in Debian 12's
# release, updates and security suites together, as the Windows programs'
# libraries are (tools/debian-sources.sh, with apt lists of its own in
# <work>/apt); what the fuzzers read through Debian's own packages (Qt and
# its PNG, TIFF and WebP readers, zlib, LittleCMS) is brought up to the
# version Debian offers now. Built once per set of versions; delete
# <work>/libs to build again.
# Usage: tools/fuzz/build-libraries.sh <work folder>
set -euo pipefail

work="$1"
prefix="$work/libs"
sources="$work/sources"
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"

source "$(dirname "${BASH_SOURCE[0]}")/../debian-sources.sh"
use_newest_debian_sources "$work/apt"
packages=(libjpeg-turbo libexif libzip libde265 dav1d libheif)
wanted=()
for package in "${packages[@]}"; do
    wanted+=("$package=$(newest_source_version "$package")")
done

# The marker names what was built, at which versions, so that a prefix from
# before a library joined or Debian updated one is built again.
marker="$prefix/.built"
if [[ -f "$marker" && $(cat "$marker") == "$(printf '%s\n' "${wanted[@]}")" ]]; then
    exit 0
fi

apt_get install -y -qq --no-install-recommends clang libclang-rt-dev dpkg-dev cmake ninja-build make pkg-config \
    autoconf automake libtool autopoint gettext zlib1g-dev meson \
    libqt6gui6 qt6-image-formats-plugins libpng16-16 libtiff6 libwebp7 zlib1g liblcms2-2 >/dev/null

rm -rf "$sources" "$prefix"
mkdir -p "$sources" "$prefix"
(cd "$sources" && apt-get source -qq --download-only "${wanted[@]}" >/dev/null \
    && for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >/dev/null; done)

# libjpeg-turbo: the C code paths only, since the SIMD assembly carries no
# coverage; arithmetic coding on, as in Debian's build.
jpeg_src=$(find "$sources" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
cmake -S "$jpeg_src" -B "$sources/jpeg-build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_COMPILER=clang -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_ARITH_DEC=ON -DWITH_ARITH_ENC=ON >/dev/null
cmake --build "$sources/jpeg-build" --target install >/dev/null

# Debian's libexif source comes without a configure script.
exif_src=$(find "$sources" -maxdepth 1 -type d -name 'libexif-*' | head -n 1)
(cd "$exif_src" \
    && autoreconf -fi >/dev/null 2>&1 \
    && CC=clang CFLAGS="$flags" ./configure -q --prefix="$prefix" --disable-shared --enable-static \
        --disable-nls --disable-docs >/dev/null \
    && make -s -j"$(nproc)" >/dev/null && make -s install >/dev/null)

# libzip: the archive reader alone, inflating with the system's zlib; no
# encryption libraries, tools or tests.
zip_src=$(find "$sources" -maxdepth 1 -type d -name 'libzip-*' | head -n 1)
cmake -S "$zip_src" -B "$sources/zip-build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_COMPILER=clang -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
    -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF >/dev/null
cmake --build "$sources/zip-build" --target install >/dev/null

# libde265 and dav1d, the HEVC and AV1 decoders, in C and C++ alone (their
# assembly carries no coverage), and libheif on them, decoding only.
de265_src=$(find "$sources" -maxdepth 1 -type d -name 'libde265-*' | head -n 1)
cmake -S "$de265_src" -B "$sources/de265-build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF -DDISABLE_SSE=ON \
    -DENABLE_SDL=OFF -DENABLE_DECODER=OFF -DENABLE_ENCODER=OFF >/dev/null
cmake --build "$sources/de265-build" --target install >/dev/null

dav1d_src=$(find "$sources" -maxdepth 1 -type d -name 'dav1d-*' | head -n 1)
CC=clang CFLAGS="$flags" meson setup "$sources/dav1d-build" "$dav1d_src" --prefix="$prefix" --libdir=lib \
    --buildtype=plain --default-library=static -Denable_asm=false -Denable_tools=false -Denable_tests=false \
    -Denable_examples=false -Denable_docs=false >/dev/null
ninja -C "$sources/dav1d-build" install >/dev/null

# libheif copies nothing from a null pointer where a box is empty, which the
# letter of C calls undefined and which does no harm: that one check is off
# for it, so that the fuzzer goes on to what matters.
heif_src=$(find "$sources" -maxdepth 1 -type d -name 'libheif-*' | head -n 1)
heif_flags="$flags -fno-sanitize=nonnull-attribute"
PKG_CONFIG_PATH="$prefix/lib/pkgconfig" cmake -S "$heif_src" -B "$sources/heif-build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_FLAGS="$heif_flags" -DCMAKE_CXX_FLAGS="$heif_flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF -DENABLE_PLUGIN_LOADING=OFF \
    -DWITH_LIBDE265=ON -DWITH_DAV1D=ON -DWITH_X265=OFF -DWITH_AOM_DECODER=OFF -DWITH_AOM_ENCODER=OFF \
    -DWITH_RAV1E=OFF -DWITH_SvtEnc=OFF -DWITH_EXAMPLES=OFF -DWITH_GDK_PIXBUF=OFF >/dev/null
cmake --build "$sources/heif-build" --target install >/dev/null

printf '%s\n' "${wanted[@]}" >"$marker"
