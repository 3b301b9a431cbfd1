/*
 * US English with the keypad listed first (test only, no KLID): the same keys and characters as
 * kbdus.dll, but the tables start with the keypad digits and operators, as a layout made by
 * another tool may list them. Valid, if unusual: a character on a keypad key and on a main-block
 * key (- + * / . and the digits) is found on the keypad first by a plain table scan.
 */
#include "kbd_common.h"

static const VK_TO_WCHARS2 keypad_keys[] = {
    { VK_SUBTRACT, 0, { u'-', u'-' } },
    { VK_ADD, 0, { u'+', u'+' } },
    { VK_MULTIPLY, 0, { u'*', u'*' } },
    { VK_DIVIDE, 0, { u'/', u'/' } },
    { VK_DECIMAL, 0, { u'.', u'.' } },
    KBD_ROW_END,
};

#define KBDUS_LEADING_TABLES KBD_CHAR_TABLE(kbd_numpad_chars), KBD_CHAR_TABLE(keypad_keys),
#include "kbdus.c"
