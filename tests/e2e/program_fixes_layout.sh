#!/usr/bin/env bash
# The real program watches what the user types: "ghbdtn " typed with the English layout on is
# replaced by "привет " (the same keys in Russian), while "ok ", right as typed, stays.
source "$(dirname "$0")/lib.sh"

# The session's prefix has our layout DLLs registered (English, US-International, Russian,
# German, Greek). The program pairs the two languages that come first in the user's language
# order; without one, English would pair with Greek, the first supported pair in the list. Like
# a user of English and Russian, the prefix gets that order for this test, and loses it again
# (other tests want a prefix without one).
sort_order='HKCU\Software\Microsoft\CTF\SortOrder\Language'
if wine reg query "$sort_order" </dev/null >/dev/null 2>&1; then
    echo "the prefix has a language order of its own; it is used as it stands"
else
    position=0
    for language in 00000409 00000419 00000407 00000408; do
        wine reg add "$sort_order" /v "$position" /d "$language" /f </dev/null >/dev/null 2>&1
        position=$((position + 1))
    done
    remove_sort_order() {
        e2e_cleanup
        wine reg delete "$sort_order" /f </dev/null >/dev/null 2>&1 || true
    }
    trap remove_sort_order EXIT
fi

# The program saves its preferences with its version right before it installs its hooks: the
# version in the file says they are (about to be) in place. The user answered the Single Shift
# offer long ago, so no offer takes the keyboard.
e2e_close_all_programs
settings=$(e2e_settings_folder)
rm -rf "$settings"
mkdir -p "$settings"
printf '{"singleshift":{"enabled":true}}' >"$settings/appconfig.json"
e2e_start VelmoraSwitcher.exe
for _ in $(seq 1 300); do
    grep -q last_version "$settings/appconfig.json" 2>/dev/null && break
    sleep 0.1
done
grep -q last_version "$settings/appconfig.json" || { echo "FAILED: the program did not get to its hooks" >&2; exit 1; }

e2e_start_target wrong-layout
e2e_type "ghbdtn "
e2e_expect_text wrong-layout "привет "

# A window of its own: the layout the first one was switched to stays with the first one.
e2e_start_target right-layout
e2e_type "ok "
# A correction would come within the keystroke; give a late one the chance to show anyway.
sleep 1
e2e_expect_text right-layout "ok "
