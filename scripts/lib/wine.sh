# Shared by scripts/run and the Wine test session: a private X display and a private Wine
# prefix, so nothing here ever types into the user's own desktop or touches ~/.wine.
# Source it; it defines functions only.

# shellcheck source=layouts.sh
source "$(dirname "${BASH_SOURCE[0]}")/layouts.sh"

# Starts Xvfb on the first free display number from 90 and prints that number.
# The caller stops it with: kill "$(cat PIDFILE)".
velmora_start_xvfb() {
    # Two sessions started at once would both see the same number free: one at a time picks.
    (
        flock 9
        velmora_start_free_xvfb "$@"
    ) 9>"${TMPDIR:-/tmp}/velmora-xvfb.lock"
}

velmora_start_free_xvfb() {
    local pidfile=$1 n
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        # Its own session: a Ctrl+C in the terminal must not take the display away. It must not
        # keep the lock's descriptor, or the lock would last as long as the display.
        setsid Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 9>&- &
        echo $! >"$pidfile"
        local i
        for i in $(seq 1 100); do
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                echo "$n"
                return 0
            fi
            kill -0 "$(cat "$pidfile")" 2>/dev/null || break
            sleep 0.1
        done
        kill "$(cat "$pidfile")" 2>/dev/null || true
    done
    echo "no free X display for Xvfb" >&2
    return 1
}

# Creates (or completes) a 32-bit Wine prefix in the given folder.
velmora_make_prefix() {
    local prefix=$1
    mkdir -p "$(dirname "$prefix")"
    WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
        wineboot -i
    WINEPREFIX=$prefix wineserver -w
}

# Installs our keyboard-layout DLLs (32-bit-pointer form, a 32-bit prefix has no WOW64) into the
# prefix and registers each under its KLID, as Windows lists installed layouts: the layout table's
# standard and installed rows (velmora_prefix_layout_entries, layouts.sh). Wine ships no
# layout DLLs of its own. Needs WINEPREFIX's wineserver reachable; runs regedit once.
# A third argument, "KLID:FILE ...", registers those instead of ours (other DLLs under our KLIDs).
velmora_install_layouts() {
    local prefix=$1 layouts=$2 entries=${3:-} reg entry klid dll
    local system32="$prefix/drive_c/windows/system32"
    [ -d "$system32" ] || { echo "no prefix at $prefix" >&2; return 1; }
    if [ -z "$entries" ]; then
        entries=$(velmora_prefix_layout_entries) && [ -n "$entries" ] || return 1
    fi
    reg=$(mktemp "${TMPDIR:-/tmp}/velmora-layouts.XXXXXX.reg")
    printf 'REGEDIT4\r\n\r\n' >"$reg"
    for entry in $entries; do
        klid=${entry%%:*}
        dll=${entry#*:}
        cp "$layouts/$dll" "$system32/$dll" || { rm -f "$reg"; return 1; }
        printf '[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Keyboard Layouts\\%s]\r\n"Layout File"="%s"\r\n\r\n' \
            "$klid" "$dll" >>"$reg"
    done
    # Wine maps the Unix root to drive Z:.
    WINEPREFIX=$prefix WINEDEBUG=-all wine regedit /S "Z:$(printf '%s' "$reg" | tr / '\\')" </dev/null >/dev/null 2>&1
    local status=$?
    rm -f "$reg"
    return $status
}
