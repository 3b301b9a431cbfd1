/*
 * US English (KLID 00000409, kbdus.dll): the standard US QWERTY layout.
 * No AltGr, no dead keys. Ctrl types the usual control characters on [ ] \ and the
 * non-character keys; Shift+Ctrl types NUL, RS and US on 2, 6 and -.
 */
#include "kbd_common.h"

/* A layout that types the US characters on other keys (Dvorak) names the scan codes it moves in
 * KBDUS_MOVED_KEYS, as designated initializers, and includes this file. */
static const uint16_t vsc_to_vk[KBD_VSC_COUNT] = {
    KBD_STANDARD_VSC_TO_VK,
#ifdef KBDUS_MOVED_KEYS
    KBDUS_MOVED_KEYS
#endif
};

/* Columns: base, Shift, Ctrl, Shift+Ctrl. */
static const MODIFIERS modifiers = {
    KBD_REF(kbd_modifier_keys),
    KBDSHIFT | KBDCTRL,
    { 0, 1, 2, 3 },
};

static const VK_TO_WCHARS3 keys_with_ctrl[] = {
    { VK_OEM_4, 0, { u'[', u'{', 0x001B } },
    { VK_OEM_6, 0, { u']', u'}', 0x001D } },
    { VK_OEM_5, 0, { u'\\', u'|', 0x001C } },
    { VK_OEM_102, 0, { u'\\', u'|', 0x001C } },
    KBD_ROWS_CONTROL_KEYS,
    KBD_ROW_END,
};

static const VK_TO_WCHARS4 keys_with_shift_ctrl[] = {
    { '2', 0, { u'2', u'@', WCH_NONE, 0x0000 } },
    { '6', 0, { u'6', u'^', WCH_NONE, 0x001E } },
    { VK_OEM_MINUS, 0, { u'-', u'_', WCH_NONE, 0x001F } },
    KBD_ROW_END,
};

static const VK_TO_WCHARS2 keys[] = {
    { '0', 0, { u'0', u')' } },
    { '1', 0, { u'1', u'!' } },
    { '3', 0, { u'3', u'#' } },
    { '4', 0, { u'4', u'$' } },
    { '5', 0, { u'5', u'%' } },
    { '7', 0, { u'7', u'&' } },
    { '8', 0, { u'8', u'*' } },
    { '9', 0, { u'9', u'(' } },
    { 'A', CAPLOK, { u'a', u'A' } },
    { 'B', CAPLOK, { u'b', u'B' } },
    { 'C', CAPLOK, { u'c', u'C' } },
    { 'D', CAPLOK, { u'd', u'D' } },
    { 'E', CAPLOK, { u'e', u'E' } },
    { 'F', CAPLOK, { u'f', u'F' } },
    { 'G', CAPLOK, { u'g', u'G' } },
    { 'H', CAPLOK, { u'h', u'H' } },
    { 'I', CAPLOK, { u'i', u'I' } },
    { 'J', CAPLOK, { u'j', u'J' } },
    { 'K', CAPLOK, { u'k', u'K' } },
    { 'L', CAPLOK, { u'l', u'L' } },
    { 'M', CAPLOK, { u'm', u'M' } },
    { 'N', CAPLOK, { u'n', u'N' } },
    { 'O', CAPLOK, { u'o', u'O' } },
    { 'P', CAPLOK, { u'p', u'P' } },
    { 'Q', CAPLOK, { u'q', u'Q' } },
    { 'R', CAPLOK, { u'r', u'R' } },
    { 'S', CAPLOK, { u's', u'S' } },
    { 'T', CAPLOK, { u't', u'T' } },
    { 'U', CAPLOK, { u'u', u'U' } },
    { 'V', CAPLOK, { u'v', u'V' } },
    { 'W', CAPLOK, { u'w', u'W' } },
    { 'X', CAPLOK, { u'x', u'X' } },
    { 'Y', CAPLOK, { u'y', u'Y' } },
    { 'Z', CAPLOK, { u'z', u'Z' } },
    { VK_OEM_PLUS, 0, { u'=', u'+' } },
    { VK_OEM_1, 0, { u';', u':' } },
    { VK_OEM_7, 0, { u'\'', u'"' } },
    { VK_OEM_3, 0, { u'`', u'~' } },
    { VK_OEM_COMMA, 0, { u',', u'<' } },
    { VK_OEM_PERIOD, 0, { u'.', u'>' } },
    { VK_OEM_2, 0, { u'/', u'?' } },
    KBD_ROW_TAB,
    { VK_DECIMAL, 0, { u'.', u'.' } },
    KBD_ROW_KEYPAD_OPERATORS,
    KBD_ROW_END,
};

/* A variant that lists tables of its own before ours (the keypad first) names them in
 * KBDUS_LEADING_TABLES. */
static const VK_TO_WCHAR_TABLE char_tables[] = {
#ifdef KBDUS_LEADING_TABLES
    KBDUS_LEADING_TABLES
#endif
    KBD_CHAR_TABLE(keys_with_ctrl),
    KBD_CHAR_TABLE(keys_with_shift_ctrl),
    KBD_CHAR_TABLE(keys),
    KBD_CHAR_TABLES_TAIL,
};

const KBDTABLES velmora_kbd_tables =
    KBD_LAYOUT_TABLES(modifiers, char_tables, KBD_NULL, KBD_NULL, vsc_to_vk, 0);
