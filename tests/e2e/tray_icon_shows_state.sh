#!/usr/bin/env bash
# The tray icon as a person sees it, in Wine's desktop with a taskbar: an orange square with "EN"
# while correction is on; grey once "Автопереключение раскладки" is chosen from its right-click
# menu; back after the shell forgot it and announced a new taskbar; drawn at twice the size at
# 200% scale. Screenshots of the icon at 100% and 200% are kept in E2E_SCREENSHOTS.
source "$(dirname "$0")/lib.sh"
program="$e2e_program"
shots=${E2E_SCREENSHOTS:?E2E_SCREENSHOTS must name the folder for screenshots}
mkdir -p "$shots"
settings=$(e2e_settings_folder)
orange='#F99A1C'
grey='#C4C4C4'
desktop_key='HKCU\Control Panel\Desktop'
size=1024x768

cleanup() {
    e2e_close_all_programs
    wine reg delete "$desktop_key" /v LogPixels /f </dev/null >/dev/null 2>&1 || true
    e2e_cleanup
}
trap cleanup EXIT

shot="$e2e_work/screen.png"
screenshot() { import -window root "$shot"; }

# "COUNT LEFT RIGHT TOP BOTTOM" of the pixels of COLOUR in the desktop's bottom 80 rows (the
# taskbar), in screen coordinates; "0" when there are none.
colour_box() { e2e_colour_box "$shot" "$1" 1024x80+0+688; }

# wait_for_colour COLOUR present|absent [SECONDS]: sets box to colour_box's answer.
box=
wait_for_colour() {
    local colour=$1 want=$2 seconds=${3:-20} i
    for i in $(seq 1 $((seconds * 2))); do
        screenshot
        box=$(colour_box "$colour")
        if [ "$want" = present ] && [ "${box%% *}" -gt 20 ]; then return 0; fi
        if [ "$want" = absent ] && [ "${box%% *}" -eq 0 ]; then return 0; fi
        sleep 0.5
    done
    echo "FAILED: $colour is not $want in the taskbar after ${seconds}s" >&2
    cp "$shot" "$shots/tray-icon-failure.png"
    return 1
}

start_in_shell_desktop() {
    e2e_close_all_programs
    # A user who answered the Single Shift offer long ago: no offer covers the desktop.
    rm -rf "$settings"
    mkdir -p "$settings"
    printf '{"singleshift":{"enabled":true}}' >"$settings/appconfig.json"
    wine explorer /desktop=shell,$size "$program" &
    e2e_pids+=($!)
}

stop_program() {
    wine taskkill /im VelmoraSwitcher.exe </dev/null >/dev/null 2>&1 || true
    # The desktop closes once its last program has gone.
    for _ in $(seq 1 100); do
        xdotool search --name '^shell - Wine desktop$' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
}

# Keeps the icon's neighbourhood, enlarged 4 times, so a reader sees its pixels.
keep_picture() {
    local name=$1 count left right top bottom
    read -r count left right top bottom <<<"$box"
    convert "$shot" -crop $((right - left + 17))x$((bottom - top + 17))+$((left - 8))+$((top - 8)) +repage \
        -filter point -resize 400% "$shots/$name"
    echo "kept $shots/$name"
}

# At 100%: orange while correction is on.
start_in_shell_desktop
wait_for_colour "$orange" present 30
read -r count left right top bottom <<<"$box"
width_100=$((right - left + 1))
keep_picture tray-icon-100.png
echo "ok: the icon is an orange square ${width_100} pixels wide"

# The right-click menu: its first item turns correction off. The menu is found as the part of the
# desktop above the taskbar that is not the desktop's colour.
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 3
sleep 1
screenshot
background=$(convert "$shot" -crop 1x1+10+10 +repage -format '%[hex:u.p{0,0}]' info:)
menu=$(convert "$shot" -crop 1024x$((top - 3))+0+0 +repage -fill black -opaque "#$background" \
    -fill white +opaque black -format '%@' info:)
menu_width=${menu%%x*}
rest=${menu#*x}
menu_height=${rest%%+*}
rest=${rest#*+}
menu_left=${rest%%+*}
menu_top=${rest#*+}
[ "$menu_height" -gt 10 ] || { echo "FAILED: no menu appeared ($menu)" >&2; cp "$shot" "$shots/tray-icon-failure.png"; exit 1; }
xdotool mousemove $((menu_left + menu_width / 2)) $((menu_top + menu_height / 4)) click 1
wait_for_colour "$grey" present 5
wait_for_colour "$orange" absent 5
tr -d ' \r\n' <"$settings/appconfig.json" | grep -q '"auto":{"enabled":false}' ||
    { echo "FAILED: the menu did not store correction off" >&2; exit 1; }
echo "ok: choosing the menu item turned correction off and the icon grey"

# The shell forgets every icon when Explorer ends, and says "TaskbarCreated" when it is back.
# A program sees only the windows of its own desktop: the messages are sent from inside "shell".
in_shell_desktop() { wine explorer /desktop=shell,$size "$@" </dev/null >/dev/null 2>&1; }
in_shell_desktop "$e2e_bin/shell_messages.exe" forget-icon
wait_for_colour "$grey" absent 10
in_shell_desktop "$e2e_bin/shell_messages.exe" taskbar-created
wait_for_colour "$grey" present 10
echo "ok: the icon came back after TaskbarCreated"
stop_program

# At 200%: the same square at the notification area's size for that scale, not a stretched one.
wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d 192 /f </dev/null >/dev/null 2>&1
start_in_shell_desktop
wait_for_colour "$orange" present 30
read -r count left right top bottom <<<"$box"
width_200=$((right - left + 1))
keep_picture tray-icon-200.png
[ $((width_200 * 10)) -ge $((width_100 * 17)) ] ||
    { echo "FAILED: at 200% the icon is $width_200 pixels wide, at 100% $width_100" >&2; exit 1; }
echo "ok: at 200% the icon is ${width_200} pixels wide"
stop_program
