#!/usr/bin/env bash
# The program's face as a person meets it, in Wine's desktop with a taskbar: the Single Shift offer
# on the first start stores the answer; a click on the tray icon opens the settings card, a second
# click opens no second one, its toggle changes appconfig.json; both Shift keys bring the notice,
# which is gone 3 s later. Then each window again in Russian and English at 100% and 200%, kept as
# screenshots in E2E_SCREENSHOTS.
source "$(dirname "$0")/lib.sh"
program="$e2e_program"
shots=${E2E_SCREENSHOTS:?E2E_SCREENSHOTS must name the folder for screenshots}
mkdir -p "$shots"
settings=$(e2e_settings_folder)
desktop_key='HKCU\Control Panel\Desktop'
size=1024x768
width=1024
height=768
orange='#F99A1C'
gold='#FFD700'
shot="$e2e_work/screen.png"

cleanup() {
    e2e_close_all_programs
    wine reg delete "$desktop_key" /v LogPixels /f </dev/null >/dev/null 2>&1 || true
    e2e_cleanup
}
trap cleanup EXIT

screenshot() { import -window root -crop "$size+0+0" +repage "$shot"; }
in_shell_desktop() { wine explorer /desktop=shell,$size "$@" </dev/null >/dev/null 2>&1; }
prefs_has() { tr -d ' \r\n' <"$settings/appconfig.json" | grep -q "$1"; }

# wait_for COLOUR GEOMETRY present|absent [SECONDS]: sets box as e2e_colour_box does.
box=
wait_for() {
    local colour=$1 geometry=$2 want=$3 seconds=${4:-20} i
    for i in $(seq 1 $((seconds * 4))); do
        screenshot
        box=$(e2e_colour_box "$shot" "$colour" "$geometry")
        if [ "$want" = present ] && [ "${box%% *}" -gt 30 ]; then
            # Once more after the window has surely painted itself whole.
            sleep 0.5
            screenshot
            box=$(e2e_colour_box "$shot" "$colour" "$geometry")
            return 0
        fi
        [ "$want" = absent ] && [ "${box%% *}" -eq 0 ] && return 0
        sleep 0.25
    done
    echo "FAILED: $colour not $want in $geometry after ${seconds}s" >&2
    cp "$shot" "$shots/ui-failure.png"
    return 1
}

# keep NAME LEFT TOP RIGHT BOTTOM: a screenshot of that part of the desktop, checked not blank.
keep() {
    local name=$1 left=$2 top=$3 right=$4 bottom=$5
    convert "$shot" -crop $((right - left + 1))x$((bottom - top + 1))+$left+$top +repage "$shots/$name.png"
    e2e_not_blank "$shots/$name.png"
    echo "kept $shots/$name.png"
}

start_program() {
    local language=$1
    e2e_close_all_programs
    rm -rf "$settings"
    LANG=$language wine explorer /desktop=shell,$size "$program" </dev/null >/dev/null 2>&1 &
    e2e_pids+=($!)
    # The version in the file: start-up has got to its hooks; the offer comes right after.
    for _ in $(seq 1 300); do
        grep -q last_version "$settings/appconfig.json" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "FAILED: the program did not start" >&2
    exit 1
}

tray_click() {
    local icon
    screenshot
    # The icon is orange or grey; its middle is found from whichever it is.
    icon=$(e2e_colour_box "$shot" "$orange" "${width}x80+0+$((height - 80))")
    [ "${icon%% *}" -gt 0 ] || icon=$(e2e_colour_box "$shot" '#C4C4C4' "${width}x80+0+$((height - 80))")
    read -r _ l r t b <<<"$icon"
    xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
}

# run_windows LANG SCALE NAME: the offer, the card and the notice at one language and scale.
run_windows() {
    local language=$1 scale=$2 name=$3 count l r t b
    start_program "$language"
    # The offer's orange top edge, above the taskbar at the bottom right.
    wait_for "$orange" "${width}x$((height - 21 * scale))+0+0" present 30
    read -r count l r t b <<<"$box"
    keep "singleshift-offer-$name" "$l" "$t" $((width - 1)) $((t + 222 * scale))
    # Its buttons sit 188 (device-independent) pixels below the edge: accept at 110, decline at 306.
    offer_left=$l offer_top=$t
    if [ "$name" = ru-100 ]; then
        xdotool mousemove $((offer_left + 306 * scale)) $((offer_top + 188 * scale)) click 1
        for _ in $(seq 1 40); do prefs_has '"singleshift":{"enabled":false}' && break; sleep 0.25; done
        prefs_has '"singleshift":{"enabled":false}' || { echo "FAILED: declining did not store false" >&2; exit 1; }
        echo "ok: declining the Single Shift offer stored false"
    else
        xdotool mousemove $((offer_left + 110 * scale)) $((offer_top + 188 * scale)) click 1
    fi
    wait_for "$orange" "${width}x$((height - 21 * scale))+0+0" absent 10

    tray_click
    wait_for "$gold" "$size+0+0" present 20
    read -r count l r t b <<<"$box"
    card_left=$l card_top=$t
    keep "dashboard-$name" "$l" "$t" "$r" $((t + 320 * scale))
    if [ "$name" = ru-100 ]; then
        tray_click
        sleep 1
        in_shell_desktop "$e2e_bin/shell_messages.exe" count-windows "$(e2e_windows_path "$e2e_work/count.txt")"
        e2e_wait_file "$e2e_work/count.txt" 20
        sleep 0.5
        [ "$(tr -d '\r\n' <"$e2e_work/count.txt")" = 1 ] ||
            { echo "FAILED: $(cat "$e2e_work/count.txt") windows after a second click" >&2; exit 1; }
        echo "ok: a second click on the icon opened no second card"
        # The correction toggle: 24 pixels in, 116 down from the card's top.
        xdotool mousemove $((card_left + 32 * scale)) $((card_top + 116 * scale)) click 1
        for _ in $(seq 1 40); do prefs_has '"auto":{"enabled":false}' && break; sleep 0.25; done
        prefs_has '"auto":{"enabled":false}' || { echo "FAILED: the toggle did not store correction off" >&2; exit 1; }
        echo "ok: the card's toggle turned correction off in appconfig.json"
    fi

    # Both Shift keys: the notice, with its orange edge, at the bottom right.
    xdotool keydown Shift_L keydown Shift_R
    sleep 0.1
    xdotool keyup Shift_R keyup Shift_L
    wait_for "$orange" "${width}x$((height - 21 * scale))+0+0" present 10
    read -r count l r t b <<<"$box"
    keep "notice-$name" "$l" "$t" $((width - 1)) "$b"
    if [ "$name" = ru-100 ]; then
        local shown
        shown=$(date +%s)
        wait_for "$orange" "${width}x$((height - 21 * scale))+0+0" absent 8
        echo "ok: the notice closed itself after $(($(date +%s) - shown)) s or less"
    fi
    e2e_close_all_programs
}

wine reg delete "$desktop_key" /v LogPixels /f </dev/null >/dev/null 2>&1 || true
run_windows ru_RU.UTF-8 1 ru-100
run_windows en_US.UTF-8 1 en-100
wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d 192 /f </dev/null >/dev/null 2>&1
# A screen for 200%: the card is 1480 pixels wide there.
size=1600x1000 width=1600 height=1000
run_windows ru_RU.UTF-8 2 ru-200
run_windows en_US.UTF-8 2 en-200
