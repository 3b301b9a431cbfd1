/*
 * Greek Polytonic (KLID 00060408, kbdhept.dll): the Greek letters of kbdhe.dll, with the accents
 * and breathings of polytonic Greek on dead keys that can be typed one after the other:
 *   ; key   oxia ΄ (Shift: dialytika ¨)        [ key   psili ᾿ (Shift: dasia ῾)
 *   ] key   varia ` (Shift: perispomeni ῀)      ' key   ypogegrammeni ͺ (Shift: ")
 * A breathing followed by an accent waits for the letter: [ ; α types ἄ, { } ω types ὧ. Each
 * dead key followed by Space types its own mark. Q types ; and :, W ς and Σ. No AltGr.
 */
#include "kbd_common.h"

#define OXIA 0x0384
#define VARIA 0x1FEF
#define PERISPOMENI 0x1FC0
#define PSILI 0x1FBF
#define DASIA 0x1FFE
#define YPOGEGRAMMENI 0x037A
#define DIALYTIKA 0x00A8
/* The states of a breathing and an accent typed one after the other. */
#define PSILI_OXIA 0x1FCE
#define PSILI_VARIA 0x1FCD
#define PSILI_PERISPOMENI 0x1FCF
#define DASIA_OXIA 0x1FDE
#define DASIA_VARIA 0x1FDD
#define DASIA_PERISPOMENI 0x1FDF

/* A composition that is itself a dead key's state (DKF_DEAD), waiting for the next key. */
#define DKF_DEAD 0x0001
#define DEADTRANS_DEAD(base, accent, composed) \
    { (uint32_t)(base) | ((uint32_t)(accent) << 16), (composed), DKF_DEAD }

static const uint16_t vsc_to_vk[KBD_VSC_COUNT] = { KBD_STANDARD_VSC_TO_VK };

/* Columns: base, Shift, Ctrl. */
static const MODIFIERS modifiers = {
    KBD_REF(kbd_modifier_keys),
    KBDSHIFT | KBDCTRL,
    { 0, 1, 2 },
};

static const VK_TO_WCHARS3 keys_with_ctrl[] = {
    { VK_OEM_5, 0, { u'\\', u'|', 0x001C } },
    KBD_ROWS_CONTROL_KEYS,
    KBD_ROW_END,
};

static const VK_TO_WCHARS2 keys[] = {
    { VK_OEM_3, 0, { u'`', u'~' } },
    { '1', 0, { u'1', u'!' } },
    { '2', 0, { u'2', u'@' } },
    { '3', 0, { u'3', u'#' } },
    { '4', 0, { u'4', u'$' } },
    { '5', 0, { u'5', u'%' } },
    { '6', 0, { u'6', u'^' } },
    { '7', 0, { u'7', u'&' } },
    { '8', 0, { u'8', u'*' } },
    { '9', 0, { u'9', u'(' } },
    { '0', 0, { u'0', u')' } },
    { VK_OEM_MINUS, 0, { u'-', u'_' } },
    { VK_OEM_PLUS, 0, { u'=', u'+' } },
    { 'Q', 0, { u';', u':' } },
    { 'W', 0, { 0x03C2, 0x03A3 } },      /* ς Σ */
    { 'E', CAPLOK, { 0x03B5, 0x0395 } }, /* ε Ε */
    { 'R', CAPLOK, { 0x03C1, 0x03A1 } }, /* ρ Ρ */
    { 'T', CAPLOK, { 0x03C4, 0x03A4 } }, /* τ Τ */
    { 'Y', CAPLOK, { 0x03C5, 0x03A5 } }, /* υ Υ */
    { 'U', CAPLOK, { 0x03B8, 0x0398 } }, /* θ Θ */
    { 'I', CAPLOK, { 0x03B9, 0x0399 } }, /* ι Ι */
    { 'O', CAPLOK, { 0x03BF, 0x039F } }, /* ο Ο */
    { 'P', CAPLOK, { 0x03C0, 0x03A0 } }, /* π Π */
    { VK_OEM_4, 0, { WCH_DEAD, WCH_DEAD } },
    { VK_NONE, 0, { PSILI, DASIA } },
    { VK_OEM_6, 0, { WCH_DEAD, WCH_DEAD } },
    { VK_NONE, 0, { VARIA, PERISPOMENI } },
    { 'A', CAPLOK, { 0x03B1, 0x0391 } }, /* α Α */
    { 'S', CAPLOK, { 0x03C3, 0x03A3 } }, /* σ Σ */
    { 'D', CAPLOK, { 0x03B4, 0x0394 } }, /* δ Δ */
    { 'F', CAPLOK, { 0x03C6, 0x03A6 } }, /* φ Φ */
    { 'G', CAPLOK, { 0x03B3, 0x0393 } }, /* γ Γ */
    { 'H', CAPLOK, { 0x03B7, 0x0397 } }, /* η Η */
    { 'J', CAPLOK, { 0x03BE, 0x039E } }, /* ξ Ξ */
    { 'K', CAPLOK, { 0x03BA, 0x039A } }, /* κ Κ */
    { 'L', CAPLOK, { 0x03BB, 0x039B } }, /* λ Λ */
    { VK_OEM_1, 0, { WCH_DEAD, WCH_DEAD } },
    { VK_NONE, 0, { OXIA, DIALYTIKA } },
    { VK_OEM_7, 0, { WCH_DEAD, u'"' } },
    { VK_NONE, 0, { YPOGEGRAMMENI, WCH_NONE } },
    { 'Z', CAPLOK, { 0x03B6, 0x0396 } }, /* ζ Ζ */
    { 'X', CAPLOK, { 0x03C7, 0x03A7 } }, /* χ Χ */
    { 'C', CAPLOK, { 0x03C8, 0x03A8 } }, /* ψ Ψ */
    { 'V', CAPLOK, { 0x03C9, 0x03A9 } }, /* ω Ω */
    { 'B', CAPLOK, { 0x03B2, 0x0392 } }, /* β Β */
    { 'N', CAPLOK, { 0x03BD, 0x039D } }, /* ν Ν */
    { 'M', CAPLOK, { 0x03BC, 0x039C } }, /* μ Μ */
    { VK_OEM_COMMA, 0, { u',', u'<' } },
    { VK_OEM_PERIOD, 0, { u'.', u'>' } },
    { VK_OEM_2, 0, { u'/', u'?' } },
    { VK_OEM_102, 0, { u'<', u'>' } },
    KBD_ROW_TAB,
    { VK_DECIMAL, 0, { u',', u',' } },
    KBD_ROW_KEYPAD_OPERATORS,
    KBD_ROW_END,
};

static const VK_TO_WCHAR_TABLE char_tables[] = {
    KBD_CHAR_TABLE(keys_with_ctrl),
    KBD_CHAR_TABLE(keys),
    KBD_CHAR_TABLES_TAIL,
};

static const DEADKEY dead_keys[] = {
    /* oxia: the letters with tonos */
    DEADTRANS(0x03B1, OXIA, 0x03AC), /* ά */
    DEADTRANS(0x03B5, OXIA, 0x03AD), /* έ */
    DEADTRANS(0x03B7, OXIA, 0x03AE), /* ή */
    DEADTRANS(0x03B9, OXIA, 0x03AF), /* ί */
    DEADTRANS(0x03BF, OXIA, 0x03CC), /* ό */
    DEADTRANS(0x03C5, OXIA, 0x03CD), /* ύ */
    DEADTRANS(0x03C9, OXIA, 0x03CE), /* ώ */

    /* varia */
    DEADTRANS(0x03B1, VARIA, 0x1F70), /* ὰ */
    DEADTRANS(0x03B5, VARIA, 0x1F72), /* ὲ */
    DEADTRANS(0x03B7, VARIA, 0x1F74), /* ὴ */
    DEADTRANS(0x03B9, VARIA, 0x1F76), /* ὶ */
    DEADTRANS(0x03BF, VARIA, 0x1F78), /* ὸ */
    DEADTRANS(0x03C5, VARIA, 0x1F7A), /* ὺ */
    DEADTRANS(0x03C9, VARIA, 0x1F7C), /* ὼ */

    /* perispomeni, on the long vowels */
    DEADTRANS(0x03B1, PERISPOMENI, 0x1FB6), /* ᾶ */
    DEADTRANS(0x03B7, PERISPOMENI, 0x1FC6), /* ῆ */
    DEADTRANS(0x03B9, PERISPOMENI, 0x1FD6), /* ῖ */
    DEADTRANS(0x03C5, PERISPOMENI, 0x1FE6), /* ῦ */
    DEADTRANS(0x03C9, PERISPOMENI, 0x1FF6), /* ῶ */

    /* ypogegrammeni */
    DEADTRANS(0x03B1, YPOGEGRAMMENI, 0x1FB3), /* ᾳ */
    DEADTRANS(0x03B7, YPOGEGRAMMENI, 0x1FC3), /* ῃ */
    DEADTRANS(0x03C9, YPOGEGRAMMENI, 0x1FF3), /* ῳ */

    /* dialytika */
    DEADTRANS(0x03B9, DIALYTIKA, 0x03CA), /* ϊ */
    DEADTRANS(0x03C5, DIALYTIKA, 0x03CB), /* ϋ */

    /* psili */
    DEADTRANS(0x03B1, PSILI, 0x1F00), /* ἀ */
    DEADTRANS(0x03B5, PSILI, 0x1F10), /* ἐ */
    DEADTRANS(0x03B7, PSILI, 0x1F20), /* ἠ */
    DEADTRANS(0x03B9, PSILI, 0x1F30), /* ἰ */
    DEADTRANS(0x03BF, PSILI, 0x1F40), /* ὀ */
    DEADTRANS(0x03C5, PSILI, 0x1F50), /* ὐ */
    DEADTRANS(0x03C9, PSILI, 0x1F60), /* ὠ */
    DEADTRANS(0x03C1, PSILI, 0x1FE4), /* ῤ */

    /* dasia */
    DEADTRANS(0x03B1, DASIA, 0x1F01), /* ἁ */
    DEADTRANS(0x03B5, DASIA, 0x1F11), /* ἑ */
    DEADTRANS(0x03B7, DASIA, 0x1F21), /* ἡ */
    DEADTRANS(0x03B9, DASIA, 0x1F31), /* ἱ */
    DEADTRANS(0x03BF, DASIA, 0x1F41), /* ὁ */
    DEADTRANS(0x03C5, DASIA, 0x1F51), /* ὑ */
    DEADTRANS(0x03C9, DASIA, 0x1F61), /* ὡ */
    DEADTRANS(0x03C1, DASIA, 0x1FE5), /* ῥ */

    /* psili and varia */
    DEADTRANS(0x03B1, PSILI_VARIA, 0x1F02), /* ἂ */
    DEADTRANS(0x03B5, PSILI_VARIA, 0x1F12), /* ἒ */
    DEADTRANS(0x03B7, PSILI_VARIA, 0x1F22), /* ἢ */
    DEADTRANS(0x03B9, PSILI_VARIA, 0x1F32), /* ἲ */
    DEADTRANS(0x03BF, PSILI_VARIA, 0x1F42), /* ὂ */
    DEADTRANS(0x03C5, PSILI_VARIA, 0x1F52), /* ὒ */
    DEADTRANS(0x03C9, PSILI_VARIA, 0x1F62), /* ὢ */

    /* dasia and varia */
    DEADTRANS(0x03B1, DASIA_VARIA, 0x1F03), /* ἃ */
    DEADTRANS(0x03B5, DASIA_VARIA, 0x1F13), /* ἓ */
    DEADTRANS(0x03B7, DASIA_VARIA, 0x1F23), /* ἣ */
    DEADTRANS(0x03B9, DASIA_VARIA, 0x1F33), /* ἳ */
    DEADTRANS(0x03BF, DASIA_VARIA, 0x1F43), /* ὃ */
    DEADTRANS(0x03C5, DASIA_VARIA, 0x1F53), /* ὓ */
    DEADTRANS(0x03C9, DASIA_VARIA, 0x1F63), /* ὣ */

    /* psili and oxia */
    DEADTRANS(0x03B1, PSILI_OXIA, 0x1F04), /* ἄ */
    DEADTRANS(0x03B5, PSILI_OXIA, 0x1F14), /* ἔ */
    DEADTRANS(0x03B7, PSILI_OXIA, 0x1F24), /* ἤ */
    DEADTRANS(0x03B9, PSILI_OXIA, 0x1F34), /* ἴ */
    DEADTRANS(0x03BF, PSILI_OXIA, 0x1F44), /* ὄ */
    DEADTRANS(0x03C5, PSILI_OXIA, 0x1F54), /* ὔ */
    DEADTRANS(0x03C9, PSILI_OXIA, 0x1F64), /* ὤ */

    /* dasia and oxia */
    DEADTRANS(0x03B1, DASIA_OXIA, 0x1F05), /* ἅ */
    DEADTRANS(0x03B5, DASIA_OXIA, 0x1F15), /* ἕ */
    DEADTRANS(0x03B7, DASIA_OXIA, 0x1F25), /* ἥ */
    DEADTRANS(0x03B9, DASIA_OXIA, 0x1F35), /* ἵ */
    DEADTRANS(0x03BF, DASIA_OXIA, 0x1F45), /* ὅ */
    DEADTRANS(0x03C5, DASIA_OXIA, 0x1F55), /* ὕ */
    DEADTRANS(0x03C9, DASIA_OXIA, 0x1F65), /* ὥ */

    /* psili and perispomeni */
    DEADTRANS(0x03B1, PSILI_PERISPOMENI, 0x1F06), /* ἆ */
    DEADTRANS(0x03B7, PSILI_PERISPOMENI, 0x1F26), /* ἦ */
    DEADTRANS(0x03B9, PSILI_PERISPOMENI, 0x1F36), /* ἶ */
    DEADTRANS(0x03C5, PSILI_PERISPOMENI, 0x1F56), /* ὖ */
    DEADTRANS(0x03C9, PSILI_PERISPOMENI, 0x1F66), /* ὦ */

    /* dasia and perispomeni */
    DEADTRANS(0x03B1, DASIA_PERISPOMENI, 0x1F07), /* ἇ */
    DEADTRANS(0x03B7, DASIA_PERISPOMENI, 0x1F27), /* ἧ */
    DEADTRANS(0x03B9, DASIA_PERISPOMENI, 0x1F37), /* ἷ */
    DEADTRANS(0x03C5, DASIA_PERISPOMENI, 0x1F57), /* ὗ */
    DEADTRANS(0x03C9, DASIA_PERISPOMENI, 0x1F67), /* ὧ */

    /* a breathing, then an accent: the state waits for the letter */
    DEADTRANS_DEAD(OXIA, PSILI, PSILI_OXIA),
    DEADTRANS_DEAD(VARIA, PSILI, PSILI_VARIA),
    DEADTRANS_DEAD(PERISPOMENI, PSILI, PSILI_PERISPOMENI),
    DEADTRANS_DEAD(OXIA, DASIA, DASIA_OXIA),
    DEADTRANS_DEAD(VARIA, DASIA, DASIA_VARIA),
    DEADTRANS_DEAD(PERISPOMENI, DASIA, DASIA_PERISPOMENI),

    /* each mark alone, with Space */
    DEADTRANS(u' ', OXIA, OXIA),
    DEADTRANS(u' ', VARIA, VARIA),
    DEADTRANS(u' ', PERISPOMENI, PERISPOMENI),
    DEADTRANS(u' ', PSILI, PSILI),
    DEADTRANS(u' ', DASIA, DASIA),
    DEADTRANS(u' ', YPOGEGRAMMENI, YPOGEGRAMMENI),
    DEADTRANS(u' ', DIALYTIKA, DIALYTIKA),

    KBD_DEAD_KEYS_END,
};

/* Each name starts with the dead key's own character. */
static const kbd_wstr dead_key_names[] = {
    KBD_REF(u"\u0384Oxia"),
    KBD_REF(u"\u00A8Dialytika"),
    KBD_REF(u"\u1FBFPsili"),
    KBD_REF(u"\u1FFEDasia"),
    KBD_REF(u"\u1FEFVaria"),
    KBD_REF(u"\u1FC0Perispomeni"),
    KBD_REF(u"\u037AYpogegrammeni"),
    KBD_NULL,
};

const KBDTABLES velmora_kbd_tables = KBD_LAYOUT_TABLES(
    modifiers, char_tables, KBD_REF(dead_keys), KBD_REF(dead_key_names), vsc_to_vk, 0);
