/*
 * Russian (KLID 00000419, kbdru.dll): the standard Windows ЙЦУКЕН layout.
 * ё on the ` key; Shift on the digit row gives ! " № ; % : ? * ( ); the / key types . and , and the
 * \ key \ and /. No dead keys. AltGr+8 types the ruble sign ₽, the one AltGr character Windows added
 * to this layout; every other AltGr combination types nothing.
 */
#include "kbd_common.h"

static const uint16_t vsc_to_vk[KBD_VSC_COUNT] = { KBD_STANDARD_VSC_TO_VK };

/* Columns: base, Shift, Ctrl, AltGr, Shift+Ctrl. */
static const MODIFIERS modifiers = {
    KBD_REF(kbd_modifier_keys),
    KBDSHIFT | KBDCTRL | KBDALT,
    { 0, 1, 2, 4, SHFT_INVALID, SHFT_INVALID, 3, SHFT_INVALID },
};

static const VK_TO_WCHARS3 keys_with_ctrl[] = {
    { VK_OEM_5, 0, { u'\\', u'/', 0x001C } },
    { VK_OEM_102, 0, { u'\\', u'/', 0x001C } },
    KBD_ROWS_CONTROL_KEYS,
    KBD_ROW_END,
};

/* Every key with an AltGr or Shift+Ctrl character, and only those. */
static const VK_TO_WCHARS5 keys_with_altgr[] = {
    { '2', 0, { u'2', u'"', WCH_NONE, WCH_NONE, 0x0000 } },
    { '6', 0, { u'6', u':', WCH_NONE, WCH_NONE, 0x001E } },
    { '8', 0, { u'8', u'*', WCH_NONE, u'₽', WCH_NONE } },
    { VK_OEM_MINUS, 0, { u'-', u'_', WCH_NONE, WCH_NONE, 0x001F } },
    KBD_ROW_END,
};

static const VK_TO_WCHARS2 keys[] = {
    { '1', 0, { u'1', u'!' } },
    { '3', 0, { u'3', u'№' } },
    { '4', 0, { u'4', u';' } },
    { '5', 0, { u'5', u'%' } },
    { '7', 0, { u'7', u'?' } },
    { '9', 0, { u'9', u'(' } },
    { '0', 0, { u'0', u')' } },
    { VK_OEM_PLUS, 0, { u'=', u'+' } },
    { VK_OEM_3, CAPLOK, { u'ё', u'Ё' } },
    { 'Q', CAPLOK, { u'й', u'Й' } },
    { 'W', CAPLOK, { u'ц', u'Ц' } },
    { 'E', CAPLOK, { u'у', u'У' } },
    { 'R', CAPLOK, { u'к', u'К' } },
    { 'T', CAPLOK, { u'е', u'Е' } },
    { 'Y', CAPLOK, { u'н', u'Н' } },
    { 'U', CAPLOK, { u'г', u'Г' } },
    { 'I', CAPLOK, { u'ш', u'Ш' } },
    { 'O', CAPLOK, { u'щ', u'Щ' } },
    { 'P', CAPLOK, { u'з', u'З' } },
    { VK_OEM_4, CAPLOK, { u'х', u'Х' } },
    { VK_OEM_6, CAPLOK, { u'ъ', u'Ъ' } },
    { 'A', CAPLOK, { u'ф', u'Ф' } },
    { 'S', CAPLOK, { u'ы', u'Ы' } },
    { 'D', CAPLOK, { u'в', u'В' } },
    { 'F', CAPLOK, { u'а', u'А' } },
    { 'G', CAPLOK, { u'п', u'П' } },
    { 'H', CAPLOK, { u'р', u'Р' } },
    { 'J', CAPLOK, { u'о', u'О' } },
    { 'K', CAPLOK, { u'л', u'Л' } },
    { 'L', CAPLOK, { u'д', u'Д' } },
    { VK_OEM_1, CAPLOK, { u'ж', u'Ж' } },
    { VK_OEM_7, CAPLOK, { u'э', u'Э' } },
    { 'Z', CAPLOK, { u'я', u'Я' } },
    { 'X', CAPLOK, { u'ч', u'Ч' } },
    { 'C', CAPLOK, { u'с', u'С' } },
    { 'V', CAPLOK, { u'м', u'М' } },
    { 'B', CAPLOK, { u'и', u'И' } },
    { 'N', CAPLOK, { u'т', u'Т' } },
    { 'M', CAPLOK, { u'ь', u'Ь' } },
    { VK_OEM_COMMA, CAPLOK, { u'б', u'Б' } },
    { VK_OEM_PERIOD, CAPLOK, { u'ю', u'Ю' } },
    { VK_OEM_2, 0, { u'.', u',' } },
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

const KBDTABLES velmora_kbd_tables =
    KBD_LAYOUT_TABLES(modifiers, char_tables, KBD_NULL, KBD_NULL, vsc_to_vk, KLLF_ALTGR);
