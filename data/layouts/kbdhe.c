/*
 * Greek (KLID 00000408, kbdhe.dll): the standard Windows Greek layout.
 * Greek letters on the Latin positions (θ on U, ψ on C, ω on V, ξ on J); the Q key types ; and :
 * (the Greek question mark is ;), the W key final sigma ς. Dead keys: tonos ΄ on the ; key, dialytika
 * ¨ on Shift+;, and dialytika with tonos ΅ on Shift+W and AltGr+;. They compose ά έ ή ί ό ύ ώ,
 * ϊ ϋ, ΐ ΰ and the capitals. AltGr types ² ³ £ § ¶ ¤ ¦ ° ± ½ on the digit row and € ® ¥ « » ¬ ©.
 */
#include "kbd_common.h"

/* A variant may give the tonos dead key another character of its own (KBDHE_TONOS) and list the
 * keys without AltGr before the others (KBDHE_PLAIN_KEYS_FIRST), then include this file. */
#ifdef KBDHE_TONOS
#define TONOS KBDHE_TONOS
#else
#define TONOS 0x0384
#endif
#define DIALYTIKA 0x00A8
#define DIALYTIKA_TONOS 0x0385

static const uint16_t vsc_to_vk[KBD_VSC_COUNT] = { KBD_STANDARD_VSC_TO_VK };

/* Columns: base, Shift, Ctrl, AltGr, Shift+Ctrl. */
static const MODIFIERS modifiers = {
    KBD_REF(kbd_modifier_keys),
    KBDSHIFT | KBDCTRL | KBDALT,
    { 0, 1, 2, 4, SHFT_INVALID, SHFT_INVALID, 3, SHFT_INVALID },
};

static const VK_TO_WCHARS3 keys_with_ctrl[] = {
    { VK_OEM_7, 0, { u'\'', u'"', 0x001C } },
    { VK_OEM_102, 0, { u'<', u'>', 0x001C } },
    KBD_ROWS_CONTROL_KEYS,
    KBD_ROW_END,
};

/* Every key with an AltGr or Shift+Ctrl character, and only those. */
static const VK_TO_WCHARS5 keys_with_altgr[] = {
    { '2', 0, { u'2', u'@', WCH_NONE, u'²', 0x0000 } },
    { '3', 0, { u'3', u'#', WCH_NONE, u'³', WCH_NONE } },
    { '4', 0, { u'4', u'$', WCH_NONE, u'£', WCH_NONE } },
    { '5', 0, { u'5', u'%', WCH_NONE, u'§', WCH_NONE } },
    { '6', 0, { u'6', u'^', WCH_NONE, u'¶', 0x001E } },
    { '8', 0, { u'8', u'*', WCH_NONE, u'¤', WCH_NONE } },
    { '9', 0, { u'9', u'(', WCH_NONE, u'¦', WCH_NONE } },
    { '0', 0, { u'0', u')', WCH_NONE, u'°', WCH_NONE } },
    { VK_OEM_MINUS, 0, { u'-', u'_', WCH_NONE, u'±', 0x001F } },
    { VK_OEM_PLUS, 0, { u'=', u'+', WCH_NONE, u'½', WCH_NONE } },
    { 'E', CAPLOK, { 0x03B5, 0x0395, WCH_NONE, u'€', WCH_NONE } }, /* ε Ε */
    { 'R', CAPLOK, { 0x03C1, 0x03A1, WCH_NONE, u'®', WCH_NONE } }, /* ρ Ρ */
    { 'Y', CAPLOK, { 0x03C5, 0x03A5, WCH_NONE, u'¥', WCH_NONE } }, /* υ Υ */
    { VK_OEM_4, 0, { u'[', u'{', 0x001B, u'«', WCH_NONE } },
    { VK_OEM_6, 0, { u']', u'}', 0x001D, u'»', WCH_NONE } },
    { VK_OEM_1, 0, { WCH_DEAD, WCH_DEAD, WCH_NONE, WCH_DEAD, WCH_NONE } },
    { VK_NONE, 0, { TONOS, DIALYTIKA, WCH_NONE, DIALYTIKA_TONOS, WCH_NONE } },
    { VK_OEM_5, 0, { u'\\', u'|', 0x001C, u'¬', WCH_NONE } },
    { 'C', CAPLOK, { 0x03C8, 0x03A8, WCH_NONE, u'©', WCH_NONE } }, /* ψ Ψ */
    KBD_ROW_END,
};

static const VK_TO_WCHARS2 keys[] = {
    { VK_OEM_3, 0, { u'`', u'~' } },
    { '1', 0, { u'1', u'!' } },
    { '7', 0, { u'7', u'&' } },
    { 'Q', 0, { u';', u':' } },
    { 'W', 0, { 0x03C2, WCH_DEAD } }, /* ς */
    { VK_NONE, 0, { WCH_NONE, DIALYTIKA_TONOS } },
    { 'T', CAPLOK, { 0x03C4, 0x03A4 } }, /* τ Τ */
    { 'U', CAPLOK, { 0x03B8, 0x0398 } }, /* θ Θ */
    { 'I', CAPLOK, { 0x03B9, 0x0399 } }, /* ι Ι */
    { 'O', CAPLOK, { 0x03BF, 0x039F } }, /* ο Ο */
    { 'P', CAPLOK, { 0x03C0, 0x03A0 } }, /* π Π */
    { 'A', CAPLOK, { 0x03B1, 0x0391 } }, /* α Α */
    { 'S', CAPLOK, { 0x03C3, 0x03A3 } }, /* σ Σ */
    { 'D', CAPLOK, { 0x03B4, 0x0394 } }, /* δ Δ */
    { 'F', CAPLOK, { 0x03C6, 0x03A6 } }, /* φ Φ */
    { 'G', CAPLOK, { 0x03B3, 0x0393 } }, /* γ Γ */
    { 'H', CAPLOK, { 0x03B7, 0x0397 } }, /* η Η */
    { 'J', CAPLOK, { 0x03BE, 0x039E } }, /* ξ Ξ */
    { 'K', CAPLOK, { 0x03BA, 0x039A } }, /* κ Κ */
    { 'L', CAPLOK, { 0x03BB, 0x039B } }, /* λ Λ */
    { 'Z', CAPLOK, { 0x03B6, 0x0396 } }, /* ζ Ζ */
    { 'X', CAPLOK, { 0x03C7, 0x03A7 } }, /* χ Χ */
    { 'V', CAPLOK, { 0x03C9, 0x03A9 } }, /* ω Ω */
    { 'B', CAPLOK, { 0x03B2, 0x0392 } }, /* β Β */
    { 'N', CAPLOK, { 0x03BD, 0x039D } }, /* ν Ν */
    { 'M', CAPLOK, { 0x03BC, 0x039C } }, /* μ Μ */
    { VK_OEM_COMMA, 0, { u',', u'<' } },
    { VK_OEM_PERIOD, 0, { u'.', u'>' } },
    { VK_OEM_2, 0, { u'/', u'?' } },
    KBD_ROW_TAB,
    { VK_DECIMAL, 0, { u',', u',' } },
    KBD_ROW_KEYPAD_OPERATORS,
    KBD_ROW_END,
};

static const VK_TO_WCHAR_TABLE char_tables[] = {
    KBD_CHAR_TABLE(keys_with_ctrl),
#ifdef KBDHE_PLAIN_KEYS_FIRST
    KBD_CHAR_TABLE(keys),
    KBD_CHAR_TABLE(keys_with_altgr),
#else
    KBD_CHAR_TABLE(keys_with_altgr),
    KBD_CHAR_TABLE(keys),
#endif
    KBD_CHAR_TABLES_TAIL,
};

static const DEADKEY dead_keys[] = {
    DEADTRANS(0x03B1, TONOS, 0x03AC), DEADTRANS(0x0391, TONOS, 0x0386), /* ά Ά */
    DEADTRANS(0x03B5, TONOS, 0x03AD), DEADTRANS(0x0395, TONOS, 0x0388), /* έ Έ */
    DEADTRANS(0x03B7, TONOS, 0x03AE), DEADTRANS(0x0397, TONOS, 0x0389), /* ή Ή */
    DEADTRANS(0x03B9, TONOS, 0x03AF), DEADTRANS(0x0399, TONOS, 0x038A), /* ί Ί */
    DEADTRANS(0x03BF, TONOS, 0x03CC), DEADTRANS(0x039F, TONOS, 0x038C), /* ό Ό */
    DEADTRANS(0x03C5, TONOS, 0x03CD), DEADTRANS(0x03A5, TONOS, 0x038E), /* ύ Ύ */
    DEADTRANS(0x03C9, TONOS, 0x03CE), DEADTRANS(0x03A9, TONOS, 0x038F), /* ώ Ώ */
    DEADTRANS(u' ', TONOS, TONOS),

    DEADTRANS(0x03B9, DIALYTIKA, 0x03CA), DEADTRANS(0x0399, DIALYTIKA, 0x03AA), /* ϊ Ϊ */
    DEADTRANS(0x03C5, DIALYTIKA, 0x03CB), DEADTRANS(0x03A5, DIALYTIKA, 0x03AB), /* ϋ Ϋ */
    DEADTRANS(u' ', DIALYTIKA, DIALYTIKA),

    DEADTRANS(0x03B9, DIALYTIKA_TONOS, 0x0390), /* ΐ */
    DEADTRANS(0x03C5, DIALYTIKA_TONOS, 0x03B0), /* ΰ */
    DEADTRANS(u' ', DIALYTIKA_TONOS, DIALYTIKA_TONOS),

    KBD_DEAD_KEYS_END,
};

/* Each name starts with the dead key's own character. */
static const kbd_wstr dead_key_names[] = {
#ifdef KBDHE_TONOS_NAME
    KBD_REF(KBDHE_TONOS_NAME),
#else
    KBD_REF(u"\u0384Tonos"),
#endif
    KBD_REF(u"\u00A8Dialytika"),
    KBD_REF(u"\u0385Dialytika Tonos"),
    KBD_NULL,
};

const KBDTABLES velmora_kbd_tables = KBD_LAYOUT_TABLES(
    modifiers, char_tables, KBD_REF(dead_keys), KBD_REF(dead_key_names), vsc_to_vk, KLLF_ALTGR);
