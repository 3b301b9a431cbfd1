# Helpers for end-to-end tests: Windows programs in the Wine test session, typed into with
# xdotool, their text read back from the file the target window keeps up to date.
# Source it from a test run through `session run-host` (DISPLAY and WINEPREFIX are set).
set -euo pipefail
# shellcheck source=../../scripts/lib/layouts.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/layouts.sh"

e2e_bin=${E2E_BIN:?E2E_BIN must name the folder of the Windows test programs}
# The program's version as the build sets it, and its code YYMMDDNN.
e2e_version=${E2E_VERSION:?E2E_VERSION must hold the program version}
IFS=. read -r _year _month _day _build <<<"$e2e_version"
e2e_version_code=$(( (10#$_year % 100) * 1000000 + 10#$_month * 10000 + 10#$_day * 100 + 10#${_build:-1} ))
unset _year _month _day _build
# The program as built for the tests: it talks to the loopback server of the update test and to
# nothing else, so no test sends a request off this machine.
e2e_program_folder=loopback
e2e_program="$e2e_bin/$e2e_program_folder/VelmoraSwitcher.exe"
e2e_work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-e2e.XXXXXX")
e2e_pids=()

e2e_cleanup() {
    local pid
    for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${e2e_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

# The Windows name of a host path (drive Z: is the host's root in every prefix).
e2e_windows_path() { local p=$1; echo "Z:${p//\//\\}"; }

# e2e_start PROGRAM ARGS...: starts a Windows program of the test build in the background.
e2e_start() {
    local program=$1
    shift
    wine "$e2e_bin/$program" "$@" &
    e2e_pids+=($!)
}

# e2e_wait_file FILE [SECONDS]: waits until FILE exists.
e2e_wait_file() {
    local file=$1 seconds=${2:-30} i
    for i in $(seq 1 $((seconds * 10))); do
        [ -e "$file" ] && return 0
        sleep 0.1
    done
    echo "timed out after ${seconds}s waiting for $file" >&2
    return 1
}

# e2e_start_target NAME: opens a target window titled NAME and focuses it; its text is kept
# in $e2e_work/NAME.txt.
e2e_start_target() {
    local name=$1
    local text="$e2e_work/$name.txt"
    e2e_start target_window.exe "$(e2e_windows_path "$text")" "$name"
    e2e_wait_file "$text"
    local window
    window=$(xdotool search --sync --limit 1 --name "^$name\$")
    xdotool windowfocus --sync "$window"
}

# e2e_type TEXT: types TEXT on the X keyboard, as a user would.
e2e_type() { xdotool type --delay 30 -- "$1"; }

# e2e_expect_text NAME EXPECTED [SECONDS]: waits until the target's text equals EXPECTED.
e2e_expect_text() {
    local name=$1 expected=$2 seconds=${3:-15} actual="" i
    local text="$e2e_work/$name.txt"
    for i in $(seq 1 $((seconds * 10))); do
        actual=$(cat "$text" 2>/dev/null || true)
        [ "$actual" = "$expected" ] && { echo "ok: '$name' holds '$expected'"; return 0; }
        sleep 0.1
    done
    echo "FAILED: '$name' holds '$actual', expected '$expected'" >&2
    return 1
}

# The program's settings folder in the session's prefix (the user name varies with the host).
e2e_settings_folder() {
    local users="$WINEPREFIX/drive_c/users" user
    for user in "$users"/*; do
        [ -d "$user/AppData/Roaming" ] && [ "$(basename "$user")" != Public ] && { echo "$user/AppData/Roaming/Velmora/Switcher"; return 0; }
    done
    echo "$users/$(whoami)/AppData/Roaming/Velmora/Switcher"
}

# e2e_wait_exit PID [SECONDS]: waits for a background process of this shell and sets e2e_status
# to its exit code. Fails when it is still running after SECONDS. (Not in a command substitution:
# a subshell cannot wait for its parent's children.)
e2e_status=
e2e_wait_exit() {
    local pid=$1 seconds=${2:-30} i
    for i in $(seq 1 $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            e2e_status=0
            wait "$pid" 2>/dev/null || e2e_status=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# e2e_reg_value KEY NAME: the data of a registry value, or nothing (status 1) when it is missing.
e2e_reg_value() {
    local key=$1 name=$2 line
    line=$(wine reg query "$key" /v "$name" </dev/null 2>/dev/null | tr -d '\r' | grep -aF "    $name    ") || return 1
    printf '%s\n' "$line" | sed -E "s/^    .*    REG_[A-Z_]+    ?//"
}

# e2e_reg_export KEY: the key's values as a .reg export shows them, UTF-8 without carriage returns
# (unlike `reg query`, it shows a string of no bytes as "").
e2e_reg_export() {
    local file
    file=$(mktemp "${TMPDIR:-/tmp}/velmora-reg.XXXXXX")
    wine reg export "$1" "$(e2e_windows_path "$file")" /y </dev/null >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
    rm -f "$file"
}

# e2e_wait_reg_value KEY NAME EXPECTED [SECONDS]: waits until the value holds EXPECTED.
e2e_wait_reg_value() {
    local key=$1 name=$2 expected=$3 seconds=${4:-20} actual="" i
    for i in $(seq 1 $((seconds * 2))); do
        actual=$(e2e_reg_value "$key" "$name" || true)
        [ "$actual" = "$expected" ] && return 0
        sleep 0.5
    done
    echo "FAILED: $key\\$name holds '$actual', expected '$expected'" >&2
    return 1
}

# e2e_close_program PID: WM_CLOSE to the program (what taskkill without /f sends); it must end
# with exit code 0.
e2e_close_program() {
    local pid=$1
    wine taskkill /im VelmoraSwitcher.exe </dev/null >/dev/null 2>&1 || true
    e2e_wait_exit "$pid" 20 || { echo "FAILED: the program did not close on WM_CLOSE" >&2; return 1; }
    [ "$e2e_status" -eq 0 ] || { echo "FAILED: exit code $e2e_status after WM_CLOSE" >&2; return 1; }
}

# The process ids of the copies of the program running in this session's prefix; those of
# another session, which runs its tests at the same time, are not this test's to wait for or end.
e2e_program_pids() {
    local pid
    for pid in $(pgrep -x VelmoraSwitcher); do
        grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
    done
    return 0
}

# Closes every running copy of the program (a test that failed may have left one) and waits until
# none is left, so that the next start is a first instance.
e2e_close_all_programs() {
    local pids
    wine taskkill /im VelmoraSwitcher.exe </dev/null >/dev/null 2>&1 || true
    for _ in $(seq 1 100); do
        [ -n "$(e2e_program_pids)" ] || return 0
        sleep 0.1
    done
    pids=$(e2e_program_pids)
    [ -z "$pids" ] || kill $pids 2>/dev/null || true
    sleep 1
}

# e2e_colour_box IMAGE COLOUR [GEOMETRY]: "COUNT LEFT RIGHT TOP BOTTOM" of the pixels of COLOUR
# ("#RRGGBB") in IMAGE, or in the part GEOMETRY ("WxH+X+Y") of it, in the image's coordinates;
# "0" when there are none.
e2e_colour_box() {
    local image=$1 colour=$2 geometry=${3:-} x=0 y=0 answer count trim w h l t
    if [ -n "$geometry" ]; then
        x=${geometry#*+}; y=${x#*+}; x=${x%%+*}
    fi
    # The colour in white on black: the mean counts it, the trim box bounds it.
    answer=$(convert "$image" ${geometry:+-crop "$geometry" +repage} -fill black +opaque "$colour" \
        -fill white -opaque "$colour" -colorspace gray -format '%[fx:round(mean*w*h)] %@' info: 2>/dev/null)
    count=${answer%% *}
    trim=${answer#* }
    if [ "$count" -eq 0 ]; then echo 0; return 0; fi
    w=${trim%%x*}; h=${trim#*x}; h=${h%%+*}
    l=${trim#*+}; t=${l#*+}; l=${l%%+*}
    echo "$count $((l + x)) $((l + x + w - 1)) $((t + y)) $((t + y + h - 1))"
}

# e2e_not_blank IMAGE: fails unless IMAGE has a picture in it (more than a handful of colours).
e2e_not_blank() {
    local colours
    colours=$(convert "$1" -format '%k' info:)
    [ "$colours" -gt 8 ] || { echo "FAILED: $1 is blank ($colours colours)" >&2; return 1; }
}

# Makes English and Russian the first two languages of the user's order, as for a user of those
# two: the program pairs the first two. The order is that of the layout table's standard layouts
# (English, Russian, German, Greek). Only when the prefix has no order of its own; the order is
# removed again when the test ends (other tests want a prefix without one).
e2e_english_russian_order() {
    local sort_order='HKCU\Software\Microsoft\CTF\SortOrder\Language' position=0 language klids
    if wine reg query "$sort_order" </dev/null >/dev/null 2>&1; then
        echo "the prefix has a language order of its own; it is used as it stands"
        return 0
    fi
    klids=$(velmora_standard_klids)
    [ -n "$klids" ] || return 1
    for language in $klids; do
        wine reg add "$sort_order" /v "$position" /d "$language" /f </dev/null >/dev/null 2>&1
        position=$((position + 1))
    done
    e2e_remove_sort_order() {
        e2e_cleanup
        wine reg delete 'HKCU\Software\Microsoft\CTF\SortOrder\Language' /f </dev/null >/dev/null 2>&1 || true
    }
    trap e2e_remove_sort_order EXIT
}

# Starts the program for a user who answered the Single Shift offer long ago (so no offer takes the
# keyboard) and waits until it has got to its hooks: it saves its version right before installing
# them.
e2e_start_program_answered() {
    local settings
    e2e_close_all_programs
    settings=$(e2e_settings_folder)
    rm -rf "$settings"
    mkdir -p "$settings"
    printf '{"singleshift":{"enabled":true}}' >"$settings/appconfig.json"
    e2e_start "$e2e_program_folder/VelmoraSwitcher.exe"
    for _ in $(seq 1 300); do
        grep -q last_version "$settings/appconfig.json" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "FAILED: the program did not get to its hooks" >&2
    return 1
}
