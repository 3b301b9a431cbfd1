#!/usr/bin/env bash
# The real program leaves a password field alone: "ghbdtn " typed with the English layout into a
# password Edit stays "ghbdtn " (in an ordinary field it becomes "привет "), and the ordinary field
# opened after it is still corrected, so the program was watching all along.
source "$(dirname "$0")/lib.sh"

# As in program_fixes_layout.sh: English and Russian first in the language order, for this test only.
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

# As in program_fixes_layout.sh: a user who answered the Single Shift offer, so no offer takes the
# keyboard, and the version in the file says the hooks are (about to be) in place.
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

password_text="$e2e_work/password.txt"
e2e_start password_target.exe "$(e2e_windows_path "$password_text")" password-field
e2e_wait_file "$password_text"
xdotool windowfocus --sync "$(xdotool search --sync --limit 1 --name '^password-field$')"
e2e_type "ghbdtn "
# A correction would come within the keystroke; give a late one the chance to show anyway.
sleep 1
e2e_expect_text password "ghbdtn "

e2e_start_target ordinary-field
e2e_type "ghbdtn "
e2e_expect_text ordinary-field "привет "
