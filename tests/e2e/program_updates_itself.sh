#!/usr/bin/env bash
# The program keeping itself current against the loopback content server (run under
# tests/wine/with_loopback_server): the first start downloads the newer model the server publishes
# into remote-config with its entity tag, and offers the newer version the update service names;
# skipping the offer stores the pair of versions; after a restart the cached model is only
# revalidated (304), the program judges with it (it lacks the ru-en pair, so "ghbdtn " typed with
# the English layout stays as typed, which the built-in model corrects), and the skipped offer
# stays away.
source "$(dirname "$0")/lib.sh"
root=${E2E_SERVER_ROOT:?E2E_SERVER_ROOT must name the folder the loopback server serves}
log=${VELMORA_LOOPBACK_LOG:?run this under with_loopback_server}
shots=${E2E_SCREENSHOTS:?E2E_SCREENSHOTS must name the folder for screenshots}
mkdir -p "$shots"
settings=$(e2e_settings_folder)
size=1024x768
width=1024
height=768
orange='#F99A1C'
shot="$e2e_work/screen.png"
model_path=/files/updates/win/model.kbm

e2e_english_russian_order
cleanup() {
    e2e_close_all_programs
    if declare -F e2e_remove_sort_order >/dev/null; then e2e_remove_sort_order; else e2e_cleanup; fi
}
trap cleanup EXIT

screenshot() { import -window root -crop "$size+0+0" +repage "$shot"; }
prefs_has() { tr -d ' \r\n' <"$settings/appconfig.json" | grep -q "$1"; }
# Answers the server gave for PATH (the query left out), as "status status ...".
answers_for() {
    python3 - "$log" "$1" <<'PY'
import json, sys
statuses = []
for line in open(sys.argv[1], encoding="utf-8"):
    entry = json.loads(line)
    if entry.get("path", "").split("?")[0] == sys.argv[2]:
        statuses.append(str(entry["status"]))
print(" ".join(statuses))
PY
}
# The first request for PATH: its full path and the value of header NAME.
request_header() {
    python3 - "$log" "$1" "$2" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    entry = json.loads(line)
    if entry.get("path", "").split("?")[0] == sys.argv[2]:
        values = [v for n, v in entry["headers"] if n.lower() == sys.argv[3].lower()]
        print(entry["path"], values[0] if values else "<absent>")
        break
PY
}
# The offer's orange top edge anywhere above the taskbar (the tray icon is orange too).
offer_box() {
    screenshot
    e2e_colour_box "$shot" "$orange" "${width}x$((height - 40))+0+0"
}

start_program() {
    e2e_close_all_programs
    wine explorer /desktop=shell,$size "$e2e_program" </dev/null >/dev/null 2>&1 &
    e2e_pids+=($!)
    for _ in $(seq 1 300); do
        grep -q last_version "$settings/appconfig.json" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "FAILED: the program did not start" >&2
    exit 1
}

# What the server publishes: the built-in model stamped with a version a year on, without its
# ru-en pair; the update service's answer {"velmora-win": that version's code} in MessagePack; and
# a feed that lists only the running version.
newer_year=$((10#${e2e_version%%.*} + 1))
newer_version="$newer_year.01.01.1"
offered="$newer_year.01.01"
newer_code=$(((newer_year % 100) * 1000000 + 10101))
rm -rf "${root:?}"/*
mkdir -p "$root/files/updates/win" "$root/api/v1"
wine "$e2e_bin/make_newer_model.exe" "$newer_version" "$(e2e_windows_path "$root$model_path")" ru-en </dev/null >/dev/null 2>&1
[ -s "$root$model_path" ] || { echo "FAILED: no newer model to serve" >&2; exit 1; }
# A map of one member: the key as a fixstr, the code as a uint32.
python3 -c 'import struct, sys; sys.stdout.buffer.write(b"\x81\xabvelmora-win\xce" + struct.pack(">I", int(sys.argv[1])))' \
    "$newer_code" >"$root/api/v1/update"
cat >"$root/files/update.windows.xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
<channel><title>Velmora Switcher</title>
<item><title>running</title><sparkle:version>RUNNING_VERSION</sparkle:version></item>
</channel></rss>
XML
sed -i "s/RUNNING_VERSION/$e2e_version/" "$root/files/update.windows.xml"

# A user who answered the Single Shift offer long ago and never downloaded a model.
e2e_close_all_programs
rm -rf "$settings"
mkdir -p "$settings"
printf '{"singleshift":{"enabled":true}}' >"$settings/appconfig.json"
start_program

box=0
for _ in $(seq 1 120); do
    box=$(offer_box)
    [ "${box%% *}" -gt 30 ] && break
    sleep 0.25
done
[ "${box%% *}" -gt 30 ] || { cp "$shot" "$shots/update-failure.png"; echo "FAILED: no update offer" >&2; exit 1; }
sleep 0.5
box=$(offer_box)
read -r _ left _ top _ <<<"$box"
convert "$shot" -crop $((width - left))x222+$left+$top +repage "$shots/update-offer.png"
e2e_not_blank "$shots/update-offer.png"
echo "ok: the update service's newer version is offered (kept $shots/update-offer.png)"

# The model request and the service request as the server saw them.
cmp -s "$root$model_path" "$settings/remote-config/model.kbm" ||
    { echo "FAILED: remote-config/model.kbm is not the published model" >&2; exit 1; }
tag=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["etag"])' "$settings/remote-config/cache.json")
[ -n "$tag" ] || { echo "FAILED: cache.json holds no entity tag" >&2; exit 1; }
[ "$(answers_for $model_path)" = 200 ] || { echo "FAILED: model answers: $(answers_for $model_path)" >&2; exit 1; }
read -r query version <<<"$(request_header /api/v1/update X-Velmora-Version)"
[ "$query" = "/api/v1/update?c=velmora-win%3A$e2e_version_code%3Astandard" ] && [ "$version" = "$e2e_version_code" ] ||
    { echo "FAILED: the update service was asked '$query' with version '$version'" >&2; exit 1; }
echo "ok: the newer model was downloaded into remote-config with its tag; the service was asked for $e2e_version_code"

# "Skip this version": 306 pixels in, 188 down from the offer's top edge.
xdotool mousemove $((left + 306)) $((top + 188)) click 1
for _ in $(seq 1 40); do prefs_has "\"decline_dst_ver\":\"$offered\"" && break; sleep 0.25; done
prefs_has "\"decline_dst_ver\":\"$offered\"" && prefs_has "\"decline_src_ver\":\"$e2e_version\"" ||
    { echo "FAILED: skipping did not store the versions" >&2; tr -d '\r' <"$settings/appconfig.json" >&2; exit 1; }
echo "ok: skipping stored $e2e_version -> $offered"

# A restart, this time outside the shell desktop so that a window can be typed into: the cached
# model is revalidated by its tag, installed, and judges; the service answers the same, and the
# skipped offer stays away.
e2e_close_all_programs
e2e_start "$e2e_program_folder/VelmoraSwitcher.exe"
for _ in $(seq 1 120); do
    [ "$(answers_for /api/v1/update)" = "200 200" ] && break
    sleep 0.25
done
[ "$(answers_for $model_path)" = "200 304" ] ||
    { echo "FAILED: model answers after a restart: $(answers_for $model_path)" >&2; exit 1; }
[ "$(answers_for /api/v1/update)" = "200 200" ] || { echo "FAILED: the service was not asked again" >&2; exit 1; }
# The model is installed before the service is asked; the hooks come right after the first check.
sleep 1
e2e_start_target typed
e2e_type "ghbdtn "
sleep 1
e2e_expect_text typed "ghbdtn " 5 || { echo "FAILED: the program still judges with the built-in model" >&2; exit 1; }
# Outside a shell desktop Wine shows the (orange) tray icon in a small window at the top left.
import -window root "$shot"
box=$(e2e_colour_box "$shot" "$orange" "$(identify -format '%w' "$shot")x$(($(identify -format '%h' "$shot") - 40))+0+40")
[ "${box%% *}" -eq 0 ] || { cp "$shot" "$shots/update-failure.png"; echo "FAILED: the skipped offer came back" >&2; exit 1; }
echo "ok: the skipped offer stayed away"
# The program is watching the keys all the same: both Shift keys turn correction off.
xdotool keydown Shift_L keydown Shift_R
sleep 0.1
xdotool keyup Shift_R keyup Shift_L
for _ in $(seq 1 40); do prefs_has '"auto":{"enabled":false}' && break; sleep 0.25; done
prefs_has '"auto":{"enabled":false}' || { echo "FAILED: the program is not watching the keys" >&2; exit 1; }
echo "ok: after a restart the model was revalidated (304) and the program judges with it"
