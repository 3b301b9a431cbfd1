#!/usr/bin/env bash
# The real program leaves a password field alone: "ghbdtn " typed with the English layout into a
# password Edit stays "ghbdtn " (in an ordinary field it becomes "привет "), and the ordinary field
# opened after it is still corrected, so the program was watching all along.
source "$(dirname "$0")/lib.sh"

e2e_english_russian_order
e2e_start_program_answered

password_text="$e2e_work/password.txt"
e2e_start target_window.exe "$(e2e_windows_path "$password_text")" password-field password
e2e_wait_file "$password_text"
xdotool windowfocus --sync "$(xdotool search --sync --limit 1 --name '^password-field$')"
e2e_type "ghbdtn "
# A correction would come within the keystroke; give a late one the chance to show anyway.
sleep 1
e2e_expect_text password "ghbdtn "

e2e_start_target ordinary-field
e2e_type "ghbdtn "
e2e_expect_text ordinary-field "привет "
