#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the phone and web photographs the photo writer's tests put in, with
# Debian's encoders: heif-enc (libheif-examples) for HEIC, avifenc
# (libavif-bin) for AVIF, ImageMagick for their sources and the Adobe RGB
# profile of icc-profiles-free. They are kept in the repository, since the
# tests read them under Wine too, where these tools are not; run this to
# make them again. Every green patch is sRGB's pure green in the file's own
# colours: (144, 255, 60) in Adobe RGB, (117, 251, 76) in Display P3.
# Usage: tests/photos/phone-photos/make-phone-photos.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
adobe=/usr/share/color/icc/compatibleWithAdobeRGB1998.icc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A HEIC and an AVIF in Adobe RGB, lossless, with the profile embedded; and
# a 10-bit HEIC. (heif-enc needs PNGs of true colour: it misreads a palette.)
convert -size 64x48 xc:"rgb(144,255,60)" -profile "$adobe" PNG24:adobe.png
heif-enc -L -o "$here/phone-adobe.heic" adobe.png >/dev/null
avifenc -l --icc "$adobe" adobe.png "$here/web-adobe.avif" >/dev/null
convert -size 64x48 -depth 16 xc:"rgb(56.5%,100%,23.44%)" -profile "$adobe" PNG48:adobe-16.png
heif-enc -L -b 10 -o "$here/phone-adobe-10bit.heic" adobe-16.png >/dev/null

# An AVIF of 2 x 2 tiles (the smallest tile AV1 grids allow is 64 x 64).
convert -size 128x128 xc:"rgb(144,255,60)" -profile "$adobe" PNG24:adobe-grid.png
avifenc -l --icc "$adobe" --grid 2x2 adobe-grid.png "$here/web-grid.avif" >/dev/null

# An AVIF in Display P3, named by its code points (nclx), not by a profile:
# P3's primaries (12), sRGB's transfer (13), RGB stored as it is (0).
convert -size 64x48 xc:"rgb(117,251,76)" PNG24:p3.png
avifenc -l --cicp 12/13/0 p3.png "$here/web-p3.avif" >/dev/null

# Stored on its side, 800 x 600 with a red corner at the top left, turned a
# quarter clockwise by its irot box (three quarters anticlockwise) and by
# its EXIF orientation 6 as well: upright it is 600 x 800, the red corner at
# the top right.
convert -size 800x600 xc:"rgb(0,255,0)" -fill "rgb(255,0,0)" -draw "rectangle 0,0 199,149" PNG24:turned.png
printf 'II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0' >orientation6.exif
avifenc -s 8 --min 10 --max 10 --irot 3 --exif orientation6.exif turned.png "$here/web-turned.avif" >/dev/null
