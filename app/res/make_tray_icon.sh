#!/usr/bin/env bash
# Writes the 16 x 16 tray picture as a .ico file: a square of one colour whose corner pixels are
# transparent and whose eight pixels beside the corners are half transparent (a rounded square).
# The program draws the live icon itself at the notification area's size; this picture is the
# resource it starts from.
#
#   make_tray_icon.sh RED GREEN BLUE OUTPUT.ico
set -euo pipefail
red=$1 green=$2 blue=$3 out=$4

# The bytes are gathered as printf escapes in one string and written at once: a command
# substitution per byte would fork a few thousand shells.
bytes=
byte() { printf -v escape '\\x%02x' "$1"; bytes+=$escape; }
le16() { byte $(($1 & 255)); byte $((($1 >> 8) & 255)); }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }

# alpha_at X Y: the pixel's opacity, in $alpha.
alpha_at() {
    local x=$1 y=$2
    local ex=$((x == 0 || x == 15)) ey=$((y == 0 || y == 15))
    local nx=$((x == 1 || x == 14)) ny=$((y == 1 || y == 14))
    if [ $ex -eq 1 ] && [ $ey -eq 1 ]; then alpha=0
    elif { [ $ex -eq 1 ] && [ $ny -eq 1 ]; } || { [ $nx -eq 1 ] && [ $ey -eq 1 ]; }; then alpha=128
    else alpha=255
    fi
}

# ICONDIR and its one entry: 16 x 16, 32 bits, 40 + 1024 + 64 bytes at offset 22.
le16 0; le16 1; le16 1
byte 16; byte 16; byte 0; byte 0; le16 1; le16 32; le32 1128; le32 22
# BITMAPINFOHEADER: the height counts the colour and the mask rows.
le32 40; le32 16; le32 32; le16 1; le16 32; le32 0; le32 1088; le32 0; le32 0; le32 0; le32 0
# Colour rows bottom-up, each pixel blue, green, red, alpha.
for ((y = 15; y >= 0; y--)); do
    for ((x = 0; x < 16; x++)); do
        alpha_at "$x" "$y"
        byte "$blue"; byte "$green"; byte "$red"; byte "$alpha"
    done
done
# The mask: all zero, the alpha channel decides.
for ((i = 0; i < 64; i++)); do byte 0; done
printf '%b' "$bytes" >"$out.tmp"
mv "$out.tmp" "$out"
