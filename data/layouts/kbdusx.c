/*
 * US-International (KLID 00020409, kbdusx.dll): the US layout with five dead keys and an AltGr level.
 * Dead keys: ' and " (the ' key), ` and ~ (the ` key), ^ (Shift+6); each followed by Space types
 * the accent itself. AltGr types ¡ ² ³ ¤ € ¼ ½ ¾ ‘ ’ ¥ × on the digit row, ä å é ® þ ü ú í ó ö « » ¬
 * and á ß ð ø ¶ ´ and æ © ñ µ ç ¿ on the letter rows; Shift+AltGr the capitals and ¹ £ ÷ ¦ § ° ¨ ¢.
 * Caps Lock also shifts the comma key (it carries ç/Ç), so Caps Lock + , types <, as in Windows.
 */
#include "kbd_common.h"

static const uint16_t vsc_to_vk[KBD_VSC_COUNT] = { KBD_STANDARD_VSC_TO_VK };

/* Columns: base, Shift, Ctrl, AltGr, Shift+AltGr, Shift+Ctrl. Alt alone and Shift+Alt type nothing. */
static const MODIFIERS modifiers = {
    KBD_REF(kbd_modifier_keys),
    KBDSHIFT | KBDCTRL | KBDALT,
    { 0, 1, 2, 5, SHFT_INVALID, SHFT_INVALID, 3, 4 },
};

static const VK_TO_WCHARS3 keys_with_ctrl[] = {
    { VK_OEM_102, 0, { u'\\', u'|', 0x001C } },
    KBD_ROWS_CONTROL_KEYS,
    KBD_ROW_END,
};

/* Every key with an AltGr, Shift+AltGr or Shift+Ctrl character, and only those. */
static const VK_TO_WCHARS6 keys_with_altgr[] = {
    { '1', 0, { u'1', u'!', WCH_NONE, u'¡', u'¹', WCH_NONE } },
    { '2', 0, { u'2', u'@', WCH_NONE, u'²', WCH_NONE, 0x0000 } },
    { '3', 0, { u'3', u'#', WCH_NONE, u'³', WCH_NONE, WCH_NONE } },
    { '4', 0, { u'4', u'$', WCH_NONE, u'¤', u'£', WCH_NONE } },
    { '5', 0, { u'5', u'%', WCH_NONE, u'€', WCH_NONE, WCH_NONE } },
    { '6', 0, { u'6', WCH_DEAD, WCH_NONE, u'¼', WCH_NONE, 0x001E } },
    { VK_NONE, 0, { WCH_NONE, u'^', WCH_NONE, WCH_NONE, WCH_NONE, WCH_NONE } },
    { '7', 0, { u'7', u'&', WCH_NONE, u'½', WCH_NONE, WCH_NONE } },
    { '8', 0, { u'8', u'*', WCH_NONE, u'¾', WCH_NONE, WCH_NONE } },
    { '9', 0, { u'9', u'(', WCH_NONE, u'‘', WCH_NONE, WCH_NONE } },
    { '0', 0, { u'0', u')', WCH_NONE, u'’', WCH_NONE, WCH_NONE } },
    { VK_OEM_MINUS, 0, { u'-', u'_', WCH_NONE, u'¥', WCH_NONE, 0x001F } },
    { VK_OEM_PLUS, 0, { u'=', u'+', WCH_NONE, u'×', u'÷', WCH_NONE } },
    { 'Q', CAPLOK, { u'q', u'Q', WCH_NONE, u'ä', u'Ä', WCH_NONE } },
    { 'W', CAPLOK, { u'w', u'W', WCH_NONE, u'å', u'Å', WCH_NONE } },
    { 'E', CAPLOK, { u'e', u'E', WCH_NONE, u'é', u'É', WCH_NONE } },
    { 'R', CAPLOK, { u'r', u'R', WCH_NONE, u'®', WCH_NONE, WCH_NONE } },
    { 'T', CAPLOK, { u't', u'T', WCH_NONE, u'þ', u'Þ', WCH_NONE } },
    { 'Y', CAPLOK, { u'y', u'Y', WCH_NONE, u'ü', u'Ü', WCH_NONE } },
    { 'U', CAPLOK, { u'u', u'U', WCH_NONE, u'ú', u'Ú', WCH_NONE } },
    { 'I', CAPLOK, { u'i', u'I', WCH_NONE, u'í', u'Í', WCH_NONE } },
    { 'O', CAPLOK, { u'o', u'O', WCH_NONE, u'ó', u'Ó', WCH_NONE } },
    { 'P', CAPLOK, { u'p', u'P', WCH_NONE, u'ö', u'Ö', WCH_NONE } },
    { VK_OEM_4, 0, { u'[', u'{', 0x001B, u'«', WCH_NONE, WCH_NONE } },
    { VK_OEM_6, 0, { u']', u'}', 0x001D, u'»', WCH_NONE, WCH_NONE } },
    { VK_OEM_5, 0, { u'\\', u'|', 0x001C, u'¬', u'¦', WCH_NONE } },
    { 'A', CAPLOK, { u'a', u'A', WCH_NONE, u'á', u'Á', WCH_NONE } },
    { 'S', CAPLOK, { u's', u'S', WCH_NONE, u'ß', u'§', WCH_NONE } },
    { 'D', CAPLOK, { u'd', u'D', WCH_NONE, u'ð', u'Ð', WCH_NONE } },
    { 'L', CAPLOK, { u'l', u'L', WCH_NONE, u'ø', u'Ø', WCH_NONE } },
    { VK_OEM_1, 0, { u';', u':', WCH_NONE, u'¶', u'°', WCH_NONE } },
    { VK_OEM_7, 0, { WCH_DEAD, WCH_DEAD, WCH_NONE, u'´', u'¨', WCH_NONE } },
    { VK_NONE, 0, { u'\'', u'"', WCH_NONE, WCH_NONE, WCH_NONE, WCH_NONE } },
    { 'Z', CAPLOK, { u'z', u'Z', WCH_NONE, u'æ', u'Æ', WCH_NONE } },
    { 'C', CAPLOK, { u'c', u'C', WCH_NONE, u'©', u'¢', WCH_NONE } },
    { 'N', CAPLOK, { u'n', u'N', WCH_NONE, u'ñ', u'Ñ', WCH_NONE } },
    { 'M', CAPLOK, { u'm', u'M', WCH_NONE, u'µ', WCH_NONE, WCH_NONE } },
    { VK_OEM_COMMA, CAPLOK, { u',', u'<', WCH_NONE, u'ç', u'Ç', WCH_NONE } },
    { VK_OEM_2, 0, { u'/', u'?', WCH_NONE, u'¿', WCH_NONE, WCH_NONE } },
    KBD_ROW_END,
};

static const VK_TO_WCHARS2 keys[] = {
    { 'B', CAPLOK, { u'b', u'B' } },
    { 'F', CAPLOK, { u'f', u'F' } },
    { 'G', CAPLOK, { u'g', u'G' } },
    { 'H', CAPLOK, { u'h', u'H' } },
    { 'J', CAPLOK, { u'j', u'J' } },
    { 'K', CAPLOK, { u'k', u'K' } },
    { 'V', CAPLOK, { u'v', u'V' } },
    { 'X', CAPLOK, { u'x', u'X' } },
    { VK_OEM_3, 0, { WCH_DEAD, WCH_DEAD } },
    { VK_NONE, 0, { u'`', u'~' } },
    { VK_OEM_PERIOD, 0, { u'.', u'>' } },
    KBD_ROW_TAB,
    { VK_DECIMAL, 0, { u'.', u'.' } },
    KBD_ROW_KEYPAD_OPERATORS,
    KBD_ROW_END,
};

static const VK_TO_WCHAR_TABLE char_tables[] = {
    KBD_CHAR_TABLE(keys_with_ctrl),
    KBD_CHAR_TABLE(keys_with_altgr),
    KBD_CHAR_TABLE(keys),
    KBD_CHAR_TABLES_TAIL,
};

static const DEADKEY dead_keys[] = {
    DEADTRANS(u'a', u'\'', u'á'), DEADTRANS(u'A', u'\'', u'Á'),
    DEADTRANS(u'c', u'\'', u'ç'), DEADTRANS(u'C', u'\'', u'Ç'),
    DEADTRANS(u'e', u'\'', u'é'), DEADTRANS(u'E', u'\'', u'É'),
    DEADTRANS(u'i', u'\'', u'í'), DEADTRANS(u'I', u'\'', u'Í'),
    DEADTRANS(u'o', u'\'', u'ó'), DEADTRANS(u'O', u'\'', u'Ó'),
    DEADTRANS(u'u', u'\'', u'ú'), DEADTRANS(u'U', u'\'', u'Ú'),
    DEADTRANS(u'y', u'\'', u'ý'), DEADTRANS(u'Y', u'\'', u'Ý'),
    DEADTRANS(u' ', u'\'', u'\''),

    DEADTRANS(u'a', u'"', u'ä'), DEADTRANS(u'A', u'"', u'Ä'),
    DEADTRANS(u'e', u'"', u'ë'), DEADTRANS(u'E', u'"', u'Ë'),
    DEADTRANS(u'i', u'"', u'ï'), DEADTRANS(u'I', u'"', u'Ï'),
    DEADTRANS(u'o', u'"', u'ö'), DEADTRANS(u'O', u'"', u'Ö'),
    DEADTRANS(u'u', u'"', u'ü'), DEADTRANS(u'U', u'"', u'Ü'),
    DEADTRANS(u'y', u'"', u'ÿ'),
    DEADTRANS(u' ', u'"', u'"'),

    DEADTRANS(u'a', u'`', u'à'), DEADTRANS(u'A', u'`', u'À'),
    DEADTRANS(u'e', u'`', u'è'), DEADTRANS(u'E', u'`', u'È'),
    DEADTRANS(u'i', u'`', u'ì'), DEADTRANS(u'I', u'`', u'Ì'),
    DEADTRANS(u'o', u'`', u'ò'), DEADTRANS(u'O', u'`', u'Ò'),
    DEADTRANS(u'u', u'`', u'ù'), DEADTRANS(u'U', u'`', u'Ù'),
    DEADTRANS(u' ', u'`', u'`'),

    DEADTRANS(u'a', u'~', u'ã'), DEADTRANS(u'A', u'~', u'Ã'),
    DEADTRANS(u'n', u'~', u'ñ'), DEADTRANS(u'N', u'~', u'Ñ'),
    DEADTRANS(u'o', u'~', u'õ'), DEADTRANS(u'O', u'~', u'Õ'),
    DEADTRANS(u' ', u'~', u'~'),

    DEADTRANS(u'a', u'^', u'â'), DEADTRANS(u'A', u'^', u'Â'),
    DEADTRANS(u'e', u'^', u'ê'), DEADTRANS(u'E', u'^', u'Ê'),
    DEADTRANS(u'i', u'^', u'î'), DEADTRANS(u'I', u'^', u'Î'),
    DEADTRANS(u'o', u'^', u'ô'), DEADTRANS(u'O', u'^', u'Ô'),
    DEADTRANS(u'u', u'^', u'û'), DEADTRANS(u'U', u'^', u'Û'),
    DEADTRANS(u' ', u'^', u'^'),

    KBD_DEAD_KEYS_END,
};

/* Each name starts with the dead key's own character. */
static const kbd_wstr dead_key_names[] = {
    KBD_REF(u"'Acute"),
    KBD_REF(u"\"Diaeresis"),
    KBD_REF(u"`Grave"),
    KBD_REF(u"~Tilde"),
    KBD_REF(u"^Circumflex"),
    KBD_NULL,
};

const KBDTABLES velmora_kbd_tables = KBD_LAYOUT_TABLES(
    modifiers, char_tables, KBD_REF(dead_keys), KBD_REF(dead_key_names), vsc_to_vk, KLLF_ALTGR);
