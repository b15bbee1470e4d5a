#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the phone and web photographs the photo writer's tests put in, with
# Debian's encoders: heif-enc (libheif-examples) for HEIC, avifenc
# (libavif-bin) for AVIF, ImageMagick for their sources and the Adobe RGB
# profile of icc-profiles-free; tools/fixtures/heif-grid.py makes
# heif-enc's pictures the tiles of a grid, as phones store theirs, and
# display-p3-icc.py writes the Display P3 profile they embed. They are kept in the repository, since the
# tests read them under Wine too, where these tools are not; run this to
# make them again. Every green patch is sRGB's pure green in the file's own
# colours: (144, 255, 60) in Adobe RGB, (117, 251, 76) in Display P3.
# Usage: tests/folder/phone-photos/make-phone-photos.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
grid="$here/../../../tools/fixtures/heif-grid.py"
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

# Like an iPhone's portrait photograph: 4032 x 3024 on its side in 8 x 6
# tiles of 512 x 512, the grid cutting off the last column and row (blue
# there, so that a picture scaled instead of cut shows it), turned upright
# by the grid's irot (a quarter clockwise) and said to be by its EXIF
# orientation 6 as well, in Display P3 by an embedded profile. The red
# corner at the top left of the stored picture is at the top right upright.
convert -size 4096x3072 xc:"rgb(0,0,255)" -fill "rgb(117,251,76)" -draw "rectangle 0,0 4031,3023" \
    -fill "rgb(255,0,0)" -draw "rectangle 0,0 1007,755" PNG24:iphone.png
convert iphone.png -crop 512x512 +repage PNG24:iphone-tile-%02d.png
heif-enc -q 50 -o iphone-tiles.heic iphone-tile-*.png >/dev/null
python3 "$here/display-p3-icc.py" display-p3.icc
python3 "$grid" --grid 8x6 --size 4032x3024 --irot 3 --icc display-p3.icc --exif orientation6.exif \
    iphone-tiles.heic "$here/phone-iphone.heic"

# Like a Samsung phone's: 1000 x 750 in 2 x 2 tiles of 512 x 512 (blue
# where the grid cuts them off), a red corner at the bottom right, colours
# named by their code points (sRGB's primaries and transfer, BT.601's
# matrix, full range), EXIF orientation 1 and a thumbnail; before the grid
# in the file's list of pictures another of the burst, blue, not the
# primary picture.
convert -size 1024x1024 xc:"rgb(0,0,255)" -fill "rgb(0,255,0)" -draw "rectangle 0,0 999,749" \
    -fill "rgb(255,0,0)" -draw "rectangle 800,600 999,749" PNG24:samsung.png
convert samsung.png -crop 512x512 +repage PNG24:samsung-tile-%d.png
convert samsung.png -crop 1000x750+0+0 +repage -resize 320x240 PNG24:samsung-thumbnail.png
convert -size 1000x750 xc:"rgb(0,0,255)" PNG24:samsung-burst.png
printf 'II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x01\0\0\0\0\0\0\0' >orientation1.exif
heif-enc -q 50 -o samsung-tiles.heic samsung-burst.png samsung-tile-{0..3}.png samsung-thumbnail.png >/dev/null
python3 "$grid" --grid 2x2 --size 1000x750 --others 1 --thumbnail --nclx 1,13,6,1 \
    --exif orientation1.exif --grid-in mdat samsung-tiles.heic "$here/phone-samsung.heic"
