#!/usr/bin/env bash
# The installer as a user and an administrator meet it, silently: the install puts the program,
# its shortcut, its installed-apps entry and its autostart value in place and leaves it running;
# installing again over the running program replaces it without a second instance; uninstalling
# ends the program and removes everything but the settings folder, and with /REMOVESETTINGS that
# too. The installer holds the loopback build of the program, so nothing installed here talks to
# a server off this machine.
source "$(dirname "$0")/lib.sh"
setup=${E2E_SETUP:?E2E_SETUP must name the installer to test}
settings=$(e2e_settings_folder)
user_dir=${settings%/AppData/Roaming/Velmora/Switcher}
install_dir="$user_dir/AppData/Local/Programs/Velmora Switcher"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velmora Switcher.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmoraSwitcher'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

fail() { echo "FAILED: $*" >&2; exit 1; }
instances() { e2e_program_pids | wc -l; }
cleanup() {
    e2e_close_all_programs
    e2e_cleanup
}
trap cleanup EXIT

# run_silently PROGRAM ARGS...: runs an installer or uninstaller with /S and waits for it.
run_silently() {
    local started=$SECONDS
    wine "$@" </dev/null >/dev/null 2>&1 &
    e2e_wait_exit $! 120 || fail "$1 did not finish"
    [ "$e2e_status" -eq 0 ] || fail "$1 ended with $e2e_status"
    elapsed=$((SECONDS - started))
}
wait_for_instances() {
    local wanted=$1
    for _ in $(seq 1 150); do
        [ "$(instances)" -eq "$wanted" ] && return 0
        sleep 0.2
    done
    fail "$(instances) copies of the program run, expected $wanted"
}
# The uninstaller runs from a copy in the temporary folder and returns at once: wait for its work.
wait_until_gone() {
    for _ in $(seq 1 300); do
        [ ! -e "$1" ] && return 0
        sleep 0.2
    done
    fail "$1 is still there"
}

# A user who never had the program.
e2e_close_all_programs
rm -rf "$settings" "$install_dir" "$shortcut"
wine reg delete "$uninstall_key" /f </dev/null >/dev/null 2>&1 || true
wine reg delete "$run_key" /v VelmoraSwitcher.exe /f </dev/null >/dev/null 2>&1 || true

run_silently "$setup" /S
echo "ok: a silent install took ${elapsed}s"
for file in VelmoraSwitcher.exe Uninstall.exe LICENSE.txt THIRD-PARTY-NOTICES.txt; do
    [ -f "$install_dir/$file" ] || fail "$install_dir/$file is missing"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
entry=$(e2e_reg_export "$uninstall_key")
for value in '"DisplayName"="Velmora Switcher"' "\"DisplayVersion\"=\"$e2e_version\"" '"Publisher"="Velmora"' \
             '"QuietUninstallString"="\"C:\\users\\' '"NoModify"=dword:00000001' '"EstimatedSize"=dword:'; do
    grep -qF "$value" <<<"$entry" || { echo "$entry" >&2; fail "the installed-apps entry lacks $value"; }
done
program_path="C:\\users\\$(basename "$user_dir")\\AppData\\Local\\Programs\\Velmora Switcher\\VelmoraSwitcher.exe"
e2e_wait_reg_value "$run_key" VelmoraSwitcher.exe "\"$program_path\"" 30
wait_for_instances 1
first=$(e2e_program_pids)
echo "ok: files, shortcut, installed-apps entry and autostart in place; the program runs"

# An upgrade over the running program: the old one closes, the new one runs, only one.
touch -d '2020-01-01' "$install_dir/VelmoraSwitcher.exe"
run_silently "$setup" /S
wait_for_instances 1
[ "$(e2e_program_pids)" != "$first" ] || fail "the running program was not replaced"
[ "$(stat -c %Y "$install_dir/VelmoraSwitcher.exe")" -gt 1577836800 ] || fail "the program file was not replaced"
echo "ok: installing again closed the running program, replaced it and started one copy"

# A silent uninstall: the program ends, everything but the settings goes.
grep -q last_version "$settings/appconfig.json" || fail "the program wrote no settings"
started=$SECONDS
run_silently "$install_dir/Uninstall.exe" /S
wait_until_gone "$install_dir"
echo "ok: a silent uninstall took $((SECONDS - started))s until the folder was gone"
wait_for_instances 0
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
[ -z "$(e2e_reg_export "$uninstall_key" | grep -F DisplayName)" ] || fail "the installed-apps entry is still there"
[ -z "$(e2e_reg_export "$run_key" | grep -F VelmoraSwitcher.exe)" ] || fail "the autostart value is still there"
[ -f "$settings/appconfig.json" ] || fail "the settings were removed without being asked"
echo "ok: the program, its files, shortcut, entry and autostart are gone; the settings stay"

# Again, with the box for the settings ticked.
run_silently "$setup" /S
wait_for_instances 1
run_silently "$install_dir/Uninstall.exe" /S /REMOVESETTINGS
wait_until_gone "$install_dir"
wait_until_gone "$settings"
wait_for_instances 0
echo "ok: uninstalling with /REMOVESETTINGS removed the settings folder too"
