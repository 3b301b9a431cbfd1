/*
 * Russian (Typewriter) (KLID 00010419, kbdru1.dll): the letters of ЙЦУКЕН as in kbdru.dll, with the
 * punctuation of the Russian typewriter on the digit row and the digits on Shift:
 *   key:     `  1  2  3  4  5  6  7  8  9  0  -  =
 *   base:    |  №  -  /  "  :  ,  .  _  ?  %  !  ;
 *   Shift:   +  1  2  3  4  5  6  7  8  9  0  =  \
 * ё on the \ key and on the extra key left of Z; the / key types ( and ). No dead keys, no AltGr.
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
    { VK_OEM_3, 0, { u'|', u'+' } },
    { '1', 0, { u'№', u'1' } },
    { '2', 0, { u'-', u'2' } },
    { '3', 0, { u'/', u'3' } },
    { '4', 0, { u'"', u'4' } },
    { '5', 0, { u':', u'5' } },
    { '6', 0, { u',', u'6' } },
    { '7', 0, { u'.', u'7' } },
    { '8', 0, { u'_', u'8' } },
    { '9', 0, { u'?', u'9' } },
    { '0', 0, { u'%', u'0' } },
    { VK_OEM_MINUS, 0, { u'!', u'=' } },
    { VK_OEM_PLUS, 0, { u';', u'\\' } },
    { VK_OEM_5, CAPLOK, { u'ё', u'Ё' } },
    { VK_OEM_102, CAPLOK, { u'ё', u'Ё' } },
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
    { VK_OEM_2, 0, { u'(', u')' } },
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
