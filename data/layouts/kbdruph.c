/*
 * Russian phonetic (test only, no KLID; made the way people make their own layouts with a layout
 * creator): each Russian letter on the Latin key that sounds like it, the rest as in US English.
 *   Q W E R T Y U I O P [ ] \      я в е р т ы у и о п ш щ э
 *   A S D F G H J K L ; '          а с д ф г х й к л ; ъ
 *   Z X C V B N M , . /            з ь ц ж б н м , . /
 *   ` ю, = ч, the extra key left of Z ё; digits, - , . / ; as in US. No dead keys, no AltGr.
 */
#include "kbd_common.h"

static const uint16_t vsc_to_vk[KBD_VSC_COUNT] = { KBD_STANDARD_VSC_TO_VK };

/* Columns: base, Shift, Ctrl. */
static const MODIFIERS modifiers = {
    KBD_REF(kbd_modifier_keys),
    KBDSHIFT | KBDCTRL,
    { 0, 1, 2 },
};

static const VK_TO_WCHARS3 keys_with_ctrl[] = {
    KBD_ROWS_CONTROL_KEYS,
    KBD_ROW_END,
};

static const VK_TO_WCHARS2 keys[] = {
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
    { 'Q', CAPLOK, { u'я', u'Я' } },
    { 'W', CAPLOK, { u'в', u'В' } },
    { 'E', CAPLOK, { u'е', u'Е' } },
    { 'R', CAPLOK, { u'р', u'Р' } },
    { 'T', CAPLOK, { u'т', u'Т' } },
    { 'Y', CAPLOK, { u'ы', u'Ы' } },
    { 'U', CAPLOK, { u'у', u'У' } },
    { 'I', CAPLOK, { u'и', u'И' } },
    { 'O', CAPLOK, { u'о', u'О' } },
    { 'P', CAPLOK, { u'п', u'П' } },
    { 'A', CAPLOK, { u'а', u'А' } },
    { 'S', CAPLOK, { u'с', u'С' } },
    { 'D', CAPLOK, { u'д', u'Д' } },
    { 'F', CAPLOK, { u'ф', u'Ф' } },
    { 'G', CAPLOK, { u'г', u'Г' } },
    { 'H', CAPLOK, { u'х', u'Х' } },
    { 'J', CAPLOK, { u'й', u'Й' } },
    { 'K', CAPLOK, { u'к', u'К' } },
    { 'L', CAPLOK, { u'л', u'Л' } },
    { 'Z', CAPLOK, { u'з', u'З' } },
    { 'X', CAPLOK, { u'ь', u'Ь' } },
    { 'C', CAPLOK, { u'ц', u'Ц' } },
    { 'V', CAPLOK, { u'ж', u'Ж' } },
    { 'B', CAPLOK, { u'б', u'Б' } },
    { 'N', CAPLOK, { u'н', u'Н' } },
    { 'M', CAPLOK, { u'м', u'М' } },
    { VK_OEM_3, CAPLOK, { u'ю', u'Ю' } },
    { VK_OEM_4, CAPLOK, { u'ш', u'Ш' } },
    { VK_OEM_6, CAPLOK, { u'щ', u'Щ' } },
    { VK_OEM_5, CAPLOK, { u'э', u'Э' } },
    { VK_OEM_PLUS, CAPLOK, { u'ч', u'Ч' } },
    { VK_OEM_7, CAPLOK, { u'ъ', u'Ъ' } },
    { VK_OEM_102, CAPLOK, { u'ё', u'Ё' } },
    { VK_OEM_1, 0, { u';', u':' } },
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
    KBD_CHAR_TABLE(keys),
    KBD_CHAR_TABLES_TAIL,
};

const KBDTABLES velmora_kbd_tables =
    KBD_LAYOUT_TABLES(modifiers, char_tables, KBD_NULL, KBD_NULL, vsc_to_vk, 0);
