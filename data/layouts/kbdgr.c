/*
 * German (KLID 00000407, kbdgr.dll): the standard German QWERTZ layout.
 * Y and Z swap places; ü ö ä on the [ ; ' keys, ß left of the ´ key, # right of ä, - on the / key.
 * Dead keys: ^ (the key left of 1; Shift gives °), ´ and ` (the key right of ß). AltGr types
 * @ € µ on Q E M, ² ³ { [ ] } \ on 2 3 7 8 9 0 ß, ~ on + and | on <.
 * As in Windows, Caps Lock shifts the digit row and ß + # , . too, not only the letters.
 */
#include "kbd_common.h"

static const uint16_t vsc_to_vk[KBD_VSC_COUNT] = {
    KBD_STANDARD_VSC_TO_VK,
    /* QWERTZ: the scan codes whose virtual key differs from the US keyboard. */
    [0x0C] = VK_OEM_4,     /* ß */
    [0x0D] = VK_OEM_6,     /* ´ */
    [0x15] = 'Z',
    [0x1A] = VK_OEM_1,     /* ü */
    [0x1B] = VK_OEM_PLUS,  /* + */
    [0x27] = VK_OEM_3,     /* ö */
    [0x28] = VK_OEM_7,     /* ä */
    [0x29] = VK_OEM_5,     /* ^ */
    [0x2B] = VK_OEM_2,     /* # */
    [0x2C] = 'Y',
    [0x35] = VK_OEM_MINUS, /* - */
};

/* Columns: base, Shift, Ctrl, AltGr, Shift+Ctrl. */
static const MODIFIERS modifiers = {
    KBD_REF(kbd_modifier_keys),
    KBDSHIFT | KBDCTRL | KBDALT,
    { 0, 1, 2, 4, SHFT_INVALID, SHFT_INVALID, 3, SHFT_INVALID },
};

static const VK_TO_WCHARS3 keys_with_ctrl[] = {
    { VK_OEM_1, CAPLOK, { u'ü', u'Ü', 0x001B } },
    { VK_OEM_2, CAPLOK, { u'#', u'\'', 0x001C } },
    KBD_ROWS_CONTROL_KEYS,
    KBD_ROW_END,
};

/* Every key with an AltGr or Shift+Ctrl character, and only those. */
static const VK_TO_WCHARS5 keys_with_altgr[] = {
    { '2', CAPLOK, { u'2', u'"', WCH_NONE, u'²', 0x0000 } },
    { '3', CAPLOK, { u'3', u'§', WCH_NONE, u'³', WCH_NONE } },
    { '6', CAPLOK, { u'6', u'&', WCH_NONE, WCH_NONE, 0x001E } },
    { '7', CAPLOK, { u'7', u'/', WCH_NONE, u'{', WCH_NONE } },
    { '8', CAPLOK, { u'8', u'(', WCH_NONE, u'[', WCH_NONE } },
    { '9', CAPLOK, { u'9', u')', WCH_NONE, u']', WCH_NONE } },
    { '0', CAPLOK, { u'0', u'=', WCH_NONE, u'}', WCH_NONE } },
    { VK_OEM_4, CAPLOK, { u'ß', u'?', WCH_NONE, u'\\', WCH_NONE } },
    { 'Q', CAPLOK, { u'q', u'Q', WCH_NONE, u'@', WCH_NONE } },
    { 'E', CAPLOK, { u'e', u'E', WCH_NONE, u'€', WCH_NONE } },
    { VK_OEM_PLUS, CAPLOK, { u'+', u'*', 0x001D, u'~', WCH_NONE } },
    { 'M', CAPLOK, { u'm', u'M', WCH_NONE, u'µ', WCH_NONE } },
    { VK_OEM_102, 0, { u'<', u'>', WCH_NONE, u'|', WCH_NONE } },
    { VK_OEM_MINUS, 0, { u'-', u'_', WCH_NONE, WCH_NONE, 0x001F } },
    KBD_ROW_END,
};

/* KBDGR_NO_DEAD_KEYS: the accent keys type their accents at once (German (IBM)). */
static const VK_TO_WCHARS2 keys[] = {
#ifdef KBDGR_NO_DEAD_KEYS
    { VK_OEM_5, 0, { u'^', u'°' } },
    { VK_OEM_6, 0, { u'´', u'`' } },
#else
    { VK_OEM_5, 0, { WCH_DEAD, u'°' } },
    { VK_NONE, 0, { u'^', WCH_NONE } },
#endif
    { '1', CAPLOK, { u'1', u'!' } },
    { '4', CAPLOK, { u'4', u'$' } },
    { '5', CAPLOK, { u'5', u'%' } },
#ifndef KBDGR_NO_DEAD_KEYS
    { VK_OEM_6, 0, { WCH_DEAD, WCH_DEAD } },
    { VK_NONE, 0, { u'´', u'`' } },
#endif
    { 'W', CAPLOK, { u'w', u'W' } },
    { 'R', CAPLOK, { u'r', u'R' } },
    { 'T', CAPLOK, { u't', u'T' } },
    { 'Z', CAPLOK, { u'z', u'Z' } },
    { 'U', CAPLOK, { u'u', u'U' } },
    { 'I', CAPLOK, { u'i', u'I' } },
    { 'O', CAPLOK, { u'o', u'O' } },
    { 'P', CAPLOK, { u'p', u'P' } },
    { 'A', CAPLOK, { u'a', u'A' } },
    { 'S', CAPLOK, { u's', u'S' } },
    { 'D', CAPLOK, { u'd', u'D' } },
    { 'F', CAPLOK, { u'f', u'F' } },
    { 'G', CAPLOK, { u'g', u'G' } },
    { 'H', CAPLOK, { u'h', u'H' } },
    { 'J', CAPLOK, { u'j', u'J' } },
    { 'K', CAPLOK, { u'k', u'K' } },
    { 'L', CAPLOK, { u'l', u'L' } },
    { VK_OEM_3, CAPLOK, { u'ö', u'Ö' } },
    { VK_OEM_7, CAPLOK, { u'ä', u'Ä' } },
    { 'Y', CAPLOK, { u'y', u'Y' } },
    { 'X', CAPLOK, { u'x', u'X' } },
    { 'C', CAPLOK, { u'c', u'C' } },
    { 'V', CAPLOK, { u'v', u'V' } },
    { 'B', CAPLOK, { u'b', u'B' } },
    { 'N', CAPLOK, { u'n', u'N' } },
    { VK_OEM_COMMA, CAPLOK, { u',', u';' } },
    { VK_OEM_PERIOD, CAPLOK, { u'.', u':' } },
    KBD_ROW_TAB,
    { VK_DECIMAL, 0, { u',', u',' } },
    KBD_ROW_KEYPAD_OPERATORS,
    KBD_ROW_END,
};

static const VK_TO_WCHAR_TABLE char_tables[] = {
    KBD_CHAR_TABLE(keys_with_ctrl),
    KBD_CHAR_TABLE(keys_with_altgr),
    KBD_CHAR_TABLE(keys),
    KBD_CHAR_TABLES_TAIL,
};

#ifndef KBDGR_NO_DEAD_KEYS
static const DEADKEY dead_keys[] = {
    DEADTRANS(u'a', u'^', u'â'), DEADTRANS(u'A', u'^', u'Â'),
    DEADTRANS(u'e', u'^', u'ê'), DEADTRANS(u'E', u'^', u'Ê'),
    DEADTRANS(u'i', u'^', u'î'), DEADTRANS(u'I', u'^', u'Î'),
    DEADTRANS(u'o', u'^', u'ô'), DEADTRANS(u'O', u'^', u'Ô'),
    DEADTRANS(u'u', u'^', u'û'), DEADTRANS(u'U', u'^', u'Û'),
    DEADTRANS(u' ', u'^', u'^'),

    DEADTRANS(u'a', u'´', u'á'), DEADTRANS(u'A', u'´', u'Á'),
    DEADTRANS(u'e', u'´', u'é'), DEADTRANS(u'E', u'´', u'É'),
    DEADTRANS(u'i', u'´', u'í'), DEADTRANS(u'I', u'´', u'Í'),
    DEADTRANS(u'o', u'´', u'ó'), DEADTRANS(u'O', u'´', u'Ó'),
    DEADTRANS(u'u', u'´', u'ú'), DEADTRANS(u'U', u'´', u'Ú'),
    DEADTRANS(u'y', u'´', u'ý'), DEADTRANS(u'Y', u'´', u'Ý'),
    DEADTRANS(u' ', u'´', u'´'),

    DEADTRANS(u'a', u'`', u'à'), DEADTRANS(u'A', u'`', u'À'),
    DEADTRANS(u'e', u'`', u'è'), DEADTRANS(u'E', u'`', u'È'),
    DEADTRANS(u'i', u'`', u'ì'), DEADTRANS(u'I', u'`', u'Ì'),
    DEADTRANS(u'o', u'`', u'ò'), DEADTRANS(u'O', u'`', u'Ò'),
    DEADTRANS(u'u', u'`', u'ù'), DEADTRANS(u'U', u'`', u'Ù'),
    DEADTRANS(u' ', u'`', u'`'),

    KBD_DEAD_KEYS_END,
};

/* Each name starts with the dead key's own character. */
static const kbd_wstr dead_key_names[] = {
    KBD_REF(u"^Zirkumflex"),
    KBD_REF(u"\u00B4Akut"),
    KBD_REF(u"`Gravis"),
    KBD_NULL,
};
#endif

#ifdef KBDGR_NO_DEAD_KEYS
const KBDTABLES velmora_kbd_tables =
    KBD_LAYOUT_TABLES(modifiers, char_tables, KBD_NULL, KBD_NULL, vsc_to_vk, KLLF_ALTGR);
#else
const KBDTABLES velmora_kbd_tables = KBD_LAYOUT_TABLES(
    modifiers, char_tables, KBD_REF(dead_keys), KBD_REF(dead_key_names), vsc_to_vk, KLLF_ALTGR);
#endif
