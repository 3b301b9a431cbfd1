# Helpers for end-to-end tests: Windows programs in the Wine test session, typed into with
# xdotool, their text read back from the file the target window keeps up to date.
# Source it from a test run through `session run-host` (DISPLAY and WINEPREFIX are set).
set -euo pipefail

e2e_bin=${E2E_BIN:?E2E_BIN must name the folder of the Windows test programs}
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
