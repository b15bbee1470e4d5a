# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Colours of pictures and screenshots, read with ImageMagick. Sourced by the
# desktop tests that put a photograph of one colour into a place.

# "r g b" of an image's mean colour (of the pixel given as WxH+X+Y in $2), 0 to 255.
colour_of() {
    convert "$1" ${2:+-crop "$2"} -resize '1x1!' -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info: 2>/dev/null
}
# Whether "r g b" is magenta, give or take what JPEG makes of it.
is_magenta() {
    local r g b
    read -r r g b <<<"$1"
    [[ -n "$b" ]] && ((r >= 230 && g <= 30 && b >= 230))
}
# Whether the file $1 is a JPEG of one magenta.
is_magenta_jpeg() {
    [[ "$(identify -format '%m' "$1" 2>/dev/null)" == JPEG ]] && is_magenta "$(colour_of "$1")"
}
