#!/usr/bin/env bash
# A low-level keyboard hook in another process replaces a typed word through SendInput and
# lets its own injected keys through: "ghbdtn " becomes "привет ", the rest stays as typed.
source "$(dirname "$0")/lib.sh"

e2e_start hook_replacer.exe "$(e2e_windows_path "$e2e_work/hook.ready")"
e2e_wait_file "$e2e_work/hook.ready"
e2e_start_target hooked-target
e2e_type "ghbdtn ok"
e2e_expect_text hooked-target "привет ok"
