#!/usr/bin/env bash
# The real program watches what the user types: "ghbdtn " typed with the English layout on is
# replaced by "привет " (the same keys in Russian), while "ok ", right as typed, stays.
source "$(dirname "$0")/lib.sh"

e2e_english_russian_order
e2e_start_program_answered

e2e_start_target wrong-layout
e2e_type "ghbdtn "
e2e_expect_text wrong-layout "привет "

# A window of its own: the layout the first one was switched to stays with the first one.
e2e_start_target right-layout
e2e_type "ok "
# A correction would come within the keystroke; give a late one the chance to show anyway.
sleep 1
e2e_expect_text right-layout "ok "
