#!/usr/bin/env bash
# Writes the 16 x 16 tray picture as a .ico file: a square of one colour whose corner pixels are
# transparent and whose eight pixels beside the corners are half transparent (a rounded square).
# The program draws the live icon itself at the notification area's size; this picture is the
# resource it starts from.
#
#   make_tray_icon.sh RED GREEN BLUE OUTPUT.ico
set -euo pipefail
red=$1 green=$2 blue=$3 out=$4

byte() { printf "\\x$(printf '%02x' "$1")"; }
le16() { byte $(($1 & 255)); byte $((($1 >> 8) & 255)); }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }

alpha_at() {
    local x=$1 y=$2
    local ex=$((x == 0 || x == 15)) ey=$((y == 0 || y == 15))
    local nx=$((x == 1 || x == 14)) ny=$((y == 1 || y == 14))
    if [ $ex -eq 1 ] && [ $ey -eq 1 ]; then echo 0
    elif { [ $ex -eq 1 ] && [ $ny -eq 1 ]; } || { [ $nx -eq 1 ] && [ $ey -eq 1 ]; }; then echo 128
    else echo 255
    fi
}

{
    # ICONDIR and its one entry: 16 x 16, 32 bits, 40 + 1024 + 64 bytes at offset 22.
    le16 0; le16 1; le16 1
    byte 16; byte 16; byte 0; byte 0; le16 1; le16 32; le32 1128; le32 22
    # BITMAPINFOHEADER: the height counts the colour and the mask rows.
    le32 40; le32 16; le32 32; le16 1; le16 32; le32 0; le32 1088; le32 0; le32 0; le32 0; le32 0
    # Colour rows bottom-up, each pixel blue, green, red, alpha.
    for y in $(seq 15 -1 0); do
        for x in $(seq 0 15); do
            byte "$blue"; byte "$green"; byte "$red"; byte "$(alpha_at "$x" "$y")"
        done
    done
    # The mask: all zero, the alpha channel decides.
    for _ in $(seq 1 64); do byte 0; done
} >"$out.tmp"
mv "$out.tmp" "$out"
