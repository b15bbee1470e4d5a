#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the text files of the Windows packages: README.txt and the licence
texts that go with zelanor.exe and zelanor-fotografie.exe.

Both programs link Qt, libjpeg-turbo, libexif, libwebp, libtiff, Qt's WebP
and TIFF plug-ins, libzip, zlib, LittleCMS, libheif, libde265, dav1d, libpng
and the MinGW-w64 runtime statically, so their notices travel with it. The texts come from Debian: the
common licences in /usr/share/common-licenses, the copyright files of the
installed compiler packages, and the share/licenses/<package> folder each
library prefix carries (Debian's copyright file and the upstream notices, put
there by tools/windows/build-libraries.sh from the source package).

  texts.py <out folder> <README.txt> <project LICENSE> <Qt prefix> <libjpeg-turbo prefix> <libexif prefix>
           <libwebp prefix> <libtiff prefix> <Qt image formats prefix> <zlib prefix> <libzip prefix>
           <lcms2 prefix> <libde265 prefix> <dav1d prefix> <libheif prefix> <libpng prefix>

writes <out>/README.txt, <out>/LICENSE.txt (the program's) and
<out>/licenses/*.txt, as UTF-8 with a byte-order mark and CRLF line ends,
which Notepad and the installer's licence page read as such.
"""
import json
import pathlib
import re
import sys

COMMON = pathlib.Path("/usr/share/common-licenses")
DOC = pathlib.Path("/usr/share/doc")
RULE = "=" * 78

# The code Qt bundles that is compiled into Qt Core, Qt Gui and the Windows
# platform plug-in as Zelanor's Qt is configured (tools/windows/build-libraries.sh),
# by the Id of its qt_attribution.json. Left out: what that configuration
# does not build (FreeType, md4c, the network and D-Bus code, the bundled
# libjpeg and libpng), the glyph list of the PDF writer, which the program does not link,
# and what serves other systems (forkfd, pixman, xcb, macOS, WebAssembly).
QT_BUNDLED = [
    "zlib", "harfbuzz-ng", "pcre2", "pcre2-sljit", "doubleconversion",
    "unicode-character-database", "unicode-cldr", "siphash", "easing", "tinycbor",
    "blake2", "md4", "md5", "sha1", "sha3_keccak", "sha3_endian", "rfc6234",
    "grayraster", "smooth-scaling-algorithm", "xserverhelper", "icc-sRGB-color-profile",
]
# FreeType, when Qt is built with it: the Windows platform plug-in then
# offers it as a font engine, so it is linked in too.
QT_FREETYPE = ["freetype", "freetype-zlib", "freetype-bdf", "freetype-pcf"]


def read(path):
    return pathlib.Path(path).read_text(encoding="utf-8-sig", errors="replace").replace("\r\n", "\n")


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8-sig", newline="\r\n") as out:
        out.write(text.rstrip("\n") + "\n")


def debian_version(prefix, package):
    """The Debian version in a prefix's name, <package>-<version>-<digest>."""
    name = pathlib.Path(prefix).name
    return name[len(package) + 1:].rsplit("-", 1)[0]


def section(title, *texts):
    return "\n".join([RULE, title, RULE, "", *[t.rstrip("\n") + "\n" for t in texts]]) + "\n"


def qt_attributions(upstream):
    """Every qt_attribution.json entry below upstream/src, by Id, with its folder."""
    found = {}
    for path in sorted((upstream / "src").rglob("qt_attribution.json")):
        # Some of Qt's files break strings over lines, which strict JSON forbids.
        data = json.loads(read(path), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            found[entry["Id"]] = (entry, path.parent)
    return found


def qt_third_party(qt):
    upstream = pathlib.Path(qt) / "share/licenses/qt6-base/upstream"
    bundled = QT_BUNDLED + (QT_FREETYPE if (pathlib.Path(qt) / "lib/libQt6BundledFreetype.a").exists() else [])
    attributions = qt_attributions(upstream)
    missing = [i for i in bundled if i not in attributions]
    if missing:
        sys.exit(f"texts.py: no qt_attribution.json for {', '.join(missing)} in {upstream}")
    parts = []
    for ident in bundled:
        entry, folder = attributions[ident]
        title = entry["Name"] + (f" {entry['Version']}" if entry.get("Version") else "")
        lines = [f"Copyright: {entry.get('Copyright', '').strip()}"]
        lines.append(f"Licence: {entry.get('License', 'see below')}")
        texts = ["\n".join(lines) + "\n"]
        for name in entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile") else []):
            texts.append(read(folder / name))
        parts.append(section(title, *texts))
    return "".join(parts)


def write_plugin_library(path, package, prefix, name, format_name, upstream_files):
    """The notices of a library one of Qt's image format plug-ins reads with."""
    notices = pathlib.Path(prefix) / "share/licenses" / package
    write(path, section(
        f"{name} (Debian's source package {package} {debian_version(prefix, package)})",
        f"The plug-in reads {format_name} pictures with {name}, linked statically.\n",
        *[read(notices / "upstream" / upstream) for upstream in upstream_files],
        "Debian's copyright file of the source package:\n",
        read(notices / "copyright")))


def write_library(path, package, prefix, name, use, upstream_files):
    """The notices of a library the picture manager reads photographs with."""
    notices = pathlib.Path(prefix) / "share/licenses" / package
    write(path, section(
        f"{name} (Debian's source package {package} {debian_version(prefix, package)})",
        use,
        *[read(notices / "upstream" / upstream) for upstream in upstream_files],
        "Debian's copyright file of the source package:\n",
        read(notices / "copyright")))


def main(out, readme, project_license, qt, jpeg, exif, webp, tiff, imageformats, zlib, libzip,
         lcms2, de265, dav1d, heif, png):
    out = pathlib.Path(out)
    write(out / "README.txt", read(readme))
    qt_notices = pathlib.Path(qt) / "share/licenses/qt6-base"
    jpeg_notices = pathlib.Path(jpeg) / "share/licenses/libjpeg-turbo"
    exif_notices = pathlib.Path(exif) / "share/licenses/libexif"

    write(out / "LICENSE.txt", read(project_license)
          + "\n\nThe GNU General Public License, version 3, follows.\n\n" + read(COMMON / "GPL-3"))

    licenses = out / "licenses"
    write(licenses / "GPL-3.txt", read(COMMON / "GPL-3"))
    write(licenses / "LGPL-3.txt", read(COMMON / "LGPL-3"))
    write(licenses / "LGPL-2.1.txt", read(COMMON / "LGPL-2.1"))

    qt_version = debian_version(qt, "qt6-base")
    write(licenses / "Qt.txt", section(
        f"Qt {qt_version.split('+')[0]} (Debian's source package qt6-base {qt_version})",
        "zelanor.exe and zelanor-fotografie.exe contain Qt Core, Qt Gui, Qt Widgets\n"
        "and Qt's Windows platform and GIF plug-ins, linked statically. Copyright (C) The Qt\n"
        "Company Ltd. and other contributors. Zelanor uses Qt under the GNU Lesser\n"
        "General Public License, version 3 (LGPL-3.0-only), whose text is in\n"
        "LGPL-3.txt beside this file; it adds to the GNU General Public License,\n"
        "version 3, in GPL-3.txt. README.txt says where Qt's source and the means\n"
        "to link the programs again with a changed Qt are found. The code Qt bundles is listed in Qt-third-party.txt.\n"
        "Debian's copyright file of the source package follows.\n",
        read(qt_notices / "copyright")))
    write(licenses / "Qt-third-party.txt",
          "The code from other projects that Qt builds into the programs, as Qt's own\n"
          f"qt_attribution.json files in qt6-base {qt_version} describe it.\n\n"
          "Portions of this software are copyright (C) 2000-2022 The FreeType Project\n"
          "(www.freetype.org). All rights reserved.\n\n"
          + qt_third_party(qt))

    jpeg_version = debian_version(jpeg, "libjpeg-turbo")
    write(licenses / "libjpeg-turbo.txt", section(
        f"libjpeg-turbo (Debian's source package libjpeg-turbo {jpeg_version})",
        "The programs decode JPEG files with libjpeg-turbo, linked statically.\n"
        "This software is based in part on the work of the Independent JPEG Group.\n",
        read(jpeg_notices / "upstream/LICENSE.md"),
        read(jpeg_notices / "upstream/README.ijg"),
        "Debian's copyright file of the source package:\n",
        read(jpeg_notices / "copyright")))

    exif_version = debian_version(exif, "libexif")
    write(licenses / "libexif.txt", section(
        f"libexif (Debian's source package libexif {exif_version})",
        "The programs read the orientation of photographs with libexif, linked\n"
        "statically, under the GNU Lesser General Public License, version 2.1 or\n"
        "later, whose text is in LGPL-2.1.txt beside this file. Debian's copyright\n"
        "file of the source package follows.\n",
        read(exif_notices / "copyright")))

    imageformats_version = debian_version(imageformats, "qt6-imageformats")
    write(licenses / "Qt-image-formats.txt", section(
        f"Qt Image Formats (Debian's source package qt6-imageformats {imageformats_version})",
        "zelanor-fotografie.exe reads WebP and TIFF pictures with Qt's image format\n"
        "plug-ins for them, linked statically, under the GNU Lesser General Public\n"
        "License, version 3 (LGPL-3.0-only), whose text is in LGPL-3.txt beside this\n"
        "file, as Qt itself (see Qt.txt). Debian's copyright file of the source\n"
        "package follows.\n",
        read(pathlib.Path(imageformats) / "share/licenses/qt6-imageformats/copyright")))

    write_plugin_library(licenses / "libwebp.txt", "libwebp", webp, "libwebp", "WebP", ["COPYING", "PATENTS"])
    write_plugin_library(licenses / "libtiff.txt", "tiff", tiff, "libtiff", "TIFF", ["LICENSE.md"])

    libzip_version = debian_version(libzip, "libzip")
    libzip_notices = pathlib.Path(libzip) / "share/licenses/libzip"
    write(licenses / "libzip.txt", section(
        f"libzip (Debian's source package libzip {libzip_version})",
        "The picture manager reads and writes photo sets (zip archives) with libzip,\n"
        "linked statically, under its three-clause BSD licence below.\n",
        read(libzip_notices / "upstream/LICENSE"),
        "Debian's copyright file of the source package:\n",
        read(libzip_notices / "copyright")))

    zlib_version = debian_version(zlib, "zlib")
    write(licenses / "zlib.txt", section(
        f"zlib (Debian's source package zlib {zlib_version})",
        "libzip, libtiff and libpng pack and unpack with zlib, linked statically,\n"
        "under the zlib licence in Debian's copyright file of the source package,\n"
        "which follows.\n",
        read(pathlib.Path(zlib) / "share/licenses/zlib/copyright")))

    write_library(licenses / "LittleCMS.txt", "lcms2", lcms2, "LittleCMS",
                  "The picture manager turns print work's CMYK colours into sRGB with LittleCMS,\n"
                  "linked statically, under its MIT licence below.\n", ["COPYING"])
    write_library(licenses / "libheif.txt", "libheif", heif, "libheif",
                  "The picture manager reads HEIC and AVIF photographs with libheif, linked\n"
                  "statically, under the GNU Lesser General Public License, version 3\n"
                  "(LGPL-3.txt), whose terms are below.\n", ["COPYING"])
    write_library(licenses / "libde265.txt", "libde265", de265, "libde265",
                  "libheif decodes HEIC photographs with libde265, linked statically, under the\n"
                  "GNU Lesser General Public License, version 3 (LGPL-3.txt).\n", ["COPYING"])
    write_library(licenses / "dav1d.txt", "dav1d", dav1d, "dav1d",
                  "libheif decodes AVIF pictures with dav1d, linked statically, under its\n"
                  "two-clause BSD licence below.\n", ["COPYING"])
    write_library(licenses / "libpng.txt", "libpng1.6", png, "libpng",
                  "Qt reads PNG pictures with libpng, linked statically, under the PNG\n"
                  "Reference Library licence below.\n", ["LICENSE"])

    write(licenses / "MinGW-w64.txt", section(
        "MinGW-w64 runtime and the GCC runtime libraries",
        "The programs are built with Debian's MinGW-w64 cross compilers and contain\n"
        "their start-up code, the winpthreads library and GCC's run-time libraries\n"
        "(libstdc++, libgcc), linked statically. The GCC libraries are under the GNU\n"
        "General Public License, version 3, with the GCC Runtime Library Exception,\n"
        "which puts no condition on the programs; the MinGW-w64 parts are under the\n"
        "licences below. Debian's copyright files of the mingw-w64 and\n"
        "gcc-mingw-w64 packages follow.\n",
        read(DOC / "mingw-w64-common/copyright"),
        RULE + "\n",
        read(DOC / "gcc-mingw-w64-base/copyright")))


if __name__ == "__main__":
    if len(sys.argv) != 17:
        sys.exit(__doc__)
    main(*sys.argv[1:])
