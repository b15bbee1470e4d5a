# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Phones' and web pages' photographs copied as files, as a file manager's
# Copy puts them on the clipboard (text/uri-list, served by xclip), and
# pasted with Ctrl+V into the first place of the picture manager, whose
# window is active with that place selected. Each must arrive in sRGB and
# upright: its pure green patch (0, 255, 0) within a few levels, print
# work's the green its profile gives. Sourced by the picture manager's
# desktop test after desktop-driving.sh and picture-colours.sh; uses its
# $root, $work and `fail`.
# shellcheck disable=SC2154 # $root and $work are the test's

# Whether "r g b" is within a few levels of "r g b" $2.
is_near() {
    local r g b r2 g2 b2
    read -r r g b <<<"$1"
    read -r r2 g2 b2 <<<"$2"
    [[ -n "$b" && -n "$b2" ]] && ((r - r2 <= 8 && r2 - r <= 8 && g - g2 <= 8 && g2 - g <= 8 && b - b2 <= 8 && b2 - b <= 8))
}
is_green() { is_near "$1" "0 255 0"; }
is_red() { is_near "$1" "255 0 0"; }
# Whether "r g b" is the green the CMYK photograph gives through its
# profile, as ImageMagick turns it into sRGB (the press cannot print sRGB's
# pure green: it comes back as about (40, 250, 60)).
is_press_green() { is_near "$1" "$press_green"; }

# Whether $1 is a JPEG of size $2 (WxH) whose pixels $3... (each
# "X,Y colour") have those colours; a pixel's colour is the mean of the
# 3 x 3 around it.
photo_is() {
    local photo="$1" size="$2" pixel x y colour
    shift 2
    [[ "$(identify -format '%m %wx%h' "$photo" 2>/dev/null)" == "JPEG $size" ]] || return 1
    for pixel in "$@"; do
        read -r x y colour <<<"${pixel//,/ }"
        "is_$colour" "$(colour_of "$photo" "3x3+$((x - 1))+$((y - 1))")" || return 1
    done
}

# Pastes each photograph into the first place of the folder $1 and checks
# what it became; over the photograph pasted before, the manager asks
# whether to replace it, and Enter answers its default, "Ano".
paste_phone_photos() {
    local photo="$1/obr/0/0.jpg"
    local phones="$root/tests/folder/phone-photos" asked=0 source uri before clipboard
    # Print work in CMYK with its profile: ghostscript's SWOP press.
    convert -size 64x48 xc:'rgb(0,255,0)' -profile /usr/share/color/icc/sRGB.icc \
        -profile /usr/share/color/icc/ghostscript/ps_cmyk.icc -quality 95 "$work/druk CMYK.jpg" ||
        fail "could not make the CMYK photograph"
    press_green=$(convert "$work/druk CMYK.jpg" -profile /usr/share/color/icc/sRGB.icc -depth 8 \
        -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:)
    # Each of another size than the one before, so that its JPEG differs.
    local -a cases=(
        "$phones/phone-adobe.heic|64x48|32,24 green"
        "$phones/web-grid.avif|128x128|32,32 green|96,96 green"
        "$phones/web-adobe.avif|64x48|32,24 green"
        "$phones/web-turned.avif|600x800|550,50 red|50,50 green|300,700 green"
        "$work/druk CMYK.jpg|64x48|32,24 press_green"
    )
    local entry fields
    for entry in "${cases[@]}"; do
        IFS='|' read -r -a fields <<<"$entry"
        source="${fields[0]}"
        before=$(sha256sum "$photo" 2>/dev/null)
        uri="file://$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$source")"
        printf '%s\r\n' "$uri" | xclip -quiet -selection clipboard -t text/uri-list > "$work/xclip.log" 2>&1 &
        clipboard=$!
        sleep 0.5
        if ((asked)); then
            paste_over "$(basename "$source")"
        else
            xdotool key ctrl+v
        fi
        until_true 200 photo_changed "$photo" "$before" ||
            fail "Ctrl+V with $(basename "$source") copied as a file did not change obr/0/0.jpg"
        until_true 50 photo_is "$photo" "${fields[1]}" "${fields[@]:2}" ||
            fail "$(basename "$source") pasted is $(identify -format '%wx%h' "$photo") of mean colour $(colour_of "$photo"), not ${fields[1]} with ${fields[*]:2}"
        kill "$clipboard" 2>/dev/null
        wait "$clipboard" 2>/dev/null
        asked=1
        echo "  $(basename "$source"): ${fields[1]}, ${fields[*]:2}"
    done
}

# Pastes $1 with Ctrl+V over the photograph of the selected place; the
# manager asks whether to replace it, and Enter answers its default, "Ano".
paste_over() {
    xdotool key ctrl+v
    until_true 100 two_windows_captioned "Zelanor – vlastní fotografie" ||
        fail "pasting $1 over the photograph before it asked nothing"
    xdotool key Return
}
photo_changed() { [[ -f "$1" && "$(sha256sum "$1" 2>/dev/null)" != "$2" ]]; }
two_windows_captioned() { (($(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l) >= 2)); }
