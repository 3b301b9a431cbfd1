#!/usr/bin/env bash
# A system without a layout-switch hotkey ("Language Hotkey" 3) gets Left Alt + Shift while the
# program runs, so that a correction can switch the layout; the user's setting comes back when the
# program closes, when the session ends, and when the program dies.
source "$(dirname "$0")/lib.sh"
e2e_close_all_programs
program="$e2e_program"
toggle='HKCU\Keyboard Layout\Toggle'
desktop='HKCU\Control Panel\Desktop'

set_no_hotkey() {
    wine reg add "$toggle" /v Hotkey /d 3 /f </dev/null >/dev/null 2>&1
    wine reg add "$toggle" /v "Language Hotkey" /d 3 /f </dev/null >/dev/null 2>&1
}
expect_no_hotkey() {
    local when=$1
    e2e_wait_reg_value "$toggle" "Language Hotkey" 3 10 || { echo "FAILED: not restored $when" >&2; exit 1; }
    e2e_wait_reg_value "$toggle" Hotkey 3 10 || { echo "FAILED: not restored $when" >&2; exit 1; }
}
cleanup() {
    e2e_cleanup
    wine reg delete "$toggle" /f </dev/null >/dev/null 2>&1 || true
}
trap cleanup EXIT

set_no_hotkey
wine reg add "$desktop" /v LowLevelHooksTimeout /t REG_DWORD /d 1000 /f </dev/null >/dev/null 2>&1

# Closed through WM_CLOSE (the tray menu's exit).
wine "$program" &
pid=$!
e2e_pids+=("$pid")
e2e_wait_reg_value "$toggle" "Language Hotkey" 1 30
e2e_wait_reg_value "$toggle" Hotkey 1 5
echo "ok: while the program runs the hotkey is Left Alt + Shift"
[ "$(e2e_reg_value "$desktop" LowLevelHooksTimeout)" = "0xbb8" ] || { echo "FAILED: the hook time-out was not raised to 3000" >&2; exit 1; }
e2e_close_program "$pid"
expect_no_hotkey "after WM_CLOSE"
echo "ok: WM_CLOSE put the user's setting back"

# The session ends: the system ends the process without our shutdown, after WM_ENDSESSION.
wine "$program" &
pid=$!
e2e_pids+=("$pid")
e2e_wait_reg_value "$toggle" "Language Hotkey" 1 30
wine "$e2e_bin/shell_messages.exe" end-session </dev/null >/dev/null 2>&1
expect_no_hotkey "at session end"
echo "ok: the end of the session put the user's setting back"
e2e_close_program "$pid"
expect_no_hotkey "after a close that followed the session end"

# A crash: the emergency restore puts the setting back on the failing thread.
marker="$e2e_work/engaged.txt"
wine "$e2e_bin/crash_after_engaging.exe" "$(e2e_windows_path "$marker")" </dev/null >/dev/null 2>&1 &
crasher=$!
e2e_wait_exit "$crasher" 60 || { echo "FAILED: the crashing program did not end" >&2; exit 1; }
[ "$(tr -d '\r\n' <"$marker" 2>/dev/null)" = "1" ] || { echo "FAILED: the crashing program never engaged" >&2; exit 1; }
[ "$e2e_status" -ne 0 ] || { echo "FAILED: the crashing program ended normally" >&2; exit 1; }
expect_no_hotkey "after a crash"
echo "ok: after a crash the emergency restore put the user's setting back"
[ "$(e2e_reg_value "$desktop" LowLevelHooksTimeout)" = "0xbb8" ] || { echo "FAILED: the hook time-out was put back" >&2; exit 1; }
echo "ok: the hook time-out stays raised"
