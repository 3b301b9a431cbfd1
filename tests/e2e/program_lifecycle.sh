#!/usr/bin/env bash
# The program as the installer and the user meet it: the first start writes its settings with the
# defaults and its installation identifier (made by the first update check), a second start in the
# same session ends at once and changes nothing, "--remove" turns autostart off and forgets the
# Single Shift choice without ever becoming resident, "--install" turns autostart on.
source "$(dirname "$0")/lib.sh"
e2e_close_all_programs
program="$e2e_program"
settings=$(e2e_settings_folder)
prefs="$settings/appconfig.json"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# A first start: no settings folder yet.
rm -rf "$settings"
wine reg delete "$run_key" /v VelmoraSwitcher.exe /f </dev/null >/dev/null 2>&1 || true
wine "$program" &
first=$!
e2e_pids+=("$first")
for _ in $(seq 1 300); do
    grep -q last_version "$prefs" 2>/dev/null && break
    sleep 0.1
done
expected='{
  "ai": {
    "enabled": true
  },
  "auto": {
    "enabled": true
  },
  "singleshift": {
    "enabled": true
  },
  "user": {
    "install_id": "GUID",
    "last_version": "'"$e2e_version"'"
  }
}'
# The first update check made the installation identifier: a new GUID on every first start.
actual=$(tr -d '\r' <"$prefs" | sed -E 's/"install_id": "[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"/"install_id": "GUID"/')
[ "$actual" = "$expected" ] || { echo "FAILED: the first start left this appconfig.json:"; echo "$actual"; exit 1; } >&2
echo "ok: the first start wrote the defaults and the version"

# A second start while the first runs: exit 0 at once, the file untouched.
touch -d '2020-01-01' "$prefs"
before=$(stat -c %Y "$prefs")
wine "$program" </dev/null >/dev/null 2>&1 &
second=$!
e2e_wait_exit "$second" 30 || { echo "FAILED: a second start kept running" >&2; exit 1; }
[ "$e2e_status" -eq 0 ] || { echo "FAILED: a second start ended with $e2e_status" >&2; exit 1; }
kill -0 "$first" 2>/dev/null || { echo "FAILED: the first instance ended" >&2; exit 1; }
[ "$(stat -c %Y "$prefs")" = "$before" ] || { echo "FAILED: a second start wrote the settings" >&2; exit 1; }
echo "ok: a second start ended with 0 and changed nothing; the first runs on"
e2e_close_program "$first"

# Remove mode: autostart off (the value stays, empty), the Single Shift choice null, the version
# forgotten, and the program never stays.
wine reg add "$run_key" /v VelmoraSwitcher.exe /d '"C:\old\VelmoraSwitcher.exe"' /f </dev/null >/dev/null 2>&1
wine "$program" --remove </dev/null >/dev/null 2>&1 &
remover=$!
e2e_wait_exit "$remover" 30 || { echo "FAILED: --remove stayed resident" >&2; exit 1; }
[ "$e2e_status" -eq 0 ] || { echo "FAILED: --remove ended with $e2e_status" >&2; exit 1; }
actual=$(tr -d '\r' <"$prefs")
echo "$actual" | tr -d ' \n' | grep -q '"singleshift":{"enabled":null}' || { echo "FAILED: --remove left: $actual" >&2; exit 1; }
echo "$actual" | tr -d ' \n' | grep -q '"last_version":""' || { echo "FAILED: --remove left: $actual" >&2; exit 1; }
e2e_reg_export "$run_key" | grep -qx '"VelmoraSwitcher.exe"=""' ||
    { echo "FAILED: after --remove the autostart key holds:"; e2e_reg_export "$run_key"; exit 1; } >&2
echo "ok: --remove turned autostart off, forgot the Single Shift choice and the version, and ended with 0"

# Install mode: autostart on for this executable, and the program stays.
wine "$program" --INSTALL &
installer=$!
e2e_pids+=("$installer")
expected_value="\"$(e2e_windows_path "$program")\""
e2e_wait_reg_value "$run_key" VelmoraSwitcher.exe "$expected_value" 30
kill -0 "$installer" 2>/dev/null || { echo "FAILED: --install did not stay resident" >&2; exit 1; }
e2e_close_program "$installer"
wine reg delete "$run_key" /v VelmoraSwitcher.exe /f </dev/null >/dev/null 2>&1 || true
echo "ok: --install turned autostart on and stayed resident"

# A settings folder that cannot be made (a plain file stands in its way): one message box, exit 1,
# and the file is left as it was.
rm -rf "$settings"
mkdir -p "$(dirname "$settings")"
echo "not a folder" >"$settings"
wine "$program" </dev/null >/dev/null 2>&1 &
blocked=$!
box=$(xdotool search --sync --limit 1 --name '^Velmora Switcher could not be launched\.$')
xdotool windowfocus --sync "$box" key Return
e2e_wait_exit "$blocked" 20 || { echo "FAILED: the program did not end after its message box" >&2; exit 1; }
[ "$e2e_status" -eq 1 ] || { echo "FAILED: exit code $e2e_status without a settings folder" >&2; exit 1; }
[ "$(cat "$settings")" = "not a folder" ] || { echo "FAILED: the file in the way was changed" >&2; exit 1; }
rm -f "$settings"
echo "ok: without a usable settings folder the program said so once and ended with 1"
