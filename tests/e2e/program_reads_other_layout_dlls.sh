#!/usr/bin/env bash
# Layout DLLs made unlike ours, registered under our KLIDs as a user's system would have them:
# US Dvorak as the English layout, Russian Typewriter as the Russian one. The program reads the
# keys through the DLLs the registry names: the keys of "ghbdtn " type "idxeyb " with Dvorak, no
# English word, and are replaced by "привет " as the Russian layout types them.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../scripts/lib/wine.sh"

layouts=${E2E_LAYOUTS:?E2E_LAYOUTS must name the folder of the layout DLLs}
# Every later test of the session expects ours again.
e2e_restore_layouts() {
    e2e_close_all_programs || true
    velmora_install_layouts "$WINEPREFIX" "$layouts" || true
}

e2e_english_russian_order
# The sort order's own exit handler (if it set one) runs after the layouts are back.
trap 'e2e_restore_layouts; e2e_remove_sort_order 2>/dev/null || e2e_cleanup' EXIT
velmora_install_layouts "$WINEPREFIX" "$layouts" "00000409:kbddv.dll 00000419:kbdru1.dll"
e2e_start_program_answered

e2e_start_target dvorak-on
e2e_type "ghbdtn "
e2e_expect_text dvorak-on "привет "
# The keys of "vbh6 " read "мир, " with the typewriter (its 6 key is a comma): a Russian word, so
# they stay Russian. With the standard Russian layout they would read "мир6" and stay as typed.
e2e_type "vbh6 "
e2e_expect_text dvorak-on "привет мир, "
# The keys of "alh " read "and" with Dvorak: the program goes back to English. With US QWERTY they
# would read "alh" (and "фдр" in Russian). (A longer word is corrected after its third letter, and
# under Wine the keys after that reach the window through the X keymap, which is US, not Dvorak.)
e2e_type "alh "
e2e_expect_text dvorak-on "привет мир, and "
