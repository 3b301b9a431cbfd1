/*
 * What our layouts share: virtual-key codes, the scan-code table of a 101/102-key keyboard, and the
 * tables that are the same in every layout (kbd_common.c).
 */
#ifndef VELMORA_KBD_COMMON_H
#define VELMORA_KBD_COMMON_H

#include "kbd_tables.h"

/* Virtual-key codes (the Windows values). Letters and digits are their upper-case ASCII codes. */
#define VK_CANCEL 0x03
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_SLEEP 0x5F
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_F13 0x7C
#define VK_F14 0x7D
#define VK_F15 0x7E
#define VK_F16 0x7F
#define VK_F17 0x80
#define VK_F18 0x81
#define VK_F19 0x82
#define VK_F20 0x83
#define VK_F21 0x84
#define VK_F22 0x85
#define VK_F23 0x86
#define VK_F24 0x87
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_BROWSER_BACK 0xA6
#define VK_BROWSER_FORWARD 0xA7
#define VK_BROWSER_REFRESH 0xA8
#define VK_BROWSER_STOP 0xA9
#define VK_BROWSER_SEARCH 0xAA
#define VK_BROWSER_FAVORITES 0xAB
#define VK_BROWSER_HOME 0xAC
#define VK_VOLUME_MUTE 0xAD
#define VK_VOLUME_DOWN 0xAE
#define VK_VOLUME_UP 0xAF
#define VK_MEDIA_NEXT_TRACK 0xB0
#define VK_MEDIA_PREV_TRACK 0xB1
#define VK_MEDIA_STOP 0xB2
#define VK_MEDIA_PLAY_PAUSE 0xB3
#define VK_LAUNCH_MAIL 0xB4
#define VK_LAUNCH_MEDIA_SELECT 0xB5
#define VK_LAUNCH_APP1 0xB6
#define VK_LAUNCH_APP2 0xB7
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_ABNT_C1 0xC1
#define VK_ABNT_C2 0xC2
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_OEM_102 0xE2
#define VK_OEM_RESET 0xE9
#define VK_OEM_JUMP 0xEA
#define VK_OEM_PA1 0xEB
#define VK_OEM_PA2 0xEC
#define VK_OEM_PA3 0xED
#define VK_OEM_WSCTRL 0xEE
#define VK_OEM_FINISH 0xF1
#define VK_OEM_AUTO 0xF3
#define VK_OEM_BACKTAB 0xF5
#define VK_EREOF 0xF9
#define VK_ZOOM 0xFB
/* No key; also the VirtualKey of the row that follows a dead key's row. */
#define VK_NONE 0xFF

/* Keypad keys: navigation keys that become digits with Num Lock. */
#define KBD_KEYPAD(vk) ((vk) | KBDNUMPAD | KBDSPECIAL)

#define KBD_VSC_COUNT 0x80

/* Scan code to virtual key of the US keyboard, scan codes 0x00..0x7F in order. A layout that moves
 * keys (QWERTZ) follows this with designated entries for the scan codes it changes. */
#define KBD_STANDARD_VSC_TO_VK                                                                      \
    /* 0x00 */ VK_NONE, VK_ESCAPE, '1', '2', '3', '4', '5', '6',                                   \
    /* 0x08 */ '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_PLUS, VK_BACK, VK_TAB,                      \
    /* 0x10 */ 'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I',                                             \
    /* 0x18 */ 'O', 'P', VK_OEM_4, VK_OEM_6, VK_RETURN, VK_LCONTROL, 'A', 'S',                     \
    /* 0x20 */ 'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_1,                                        \
    /* 0x28 */ VK_OEM_7, VK_OEM_3, VK_LSHIFT, VK_OEM_5, 'Z', 'X', 'C', 'V',                        \
    /* 0x30 */ 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2, VK_RSHIFT | KBDEXT,           \
               VK_MULTIPLY | KBDMULTIVK,                                                           \
    /* 0x38 */ VK_LMENU, VK_SPACE, VK_CAPITAL, VK_F1, VK_F2, VK_F3, VK_F4, VK_F5,                  \
    /* 0x40 */ VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_NUMLOCK | KBDEXT | KBDMULTIVK,               \
               VK_SCROLL | KBDMULTIVK, KBD_KEYPAD(VK_HOME),                                        \
    /* 0x48 */ KBD_KEYPAD(VK_UP), KBD_KEYPAD(VK_PRIOR), VK_SUBTRACT, KBD_KEYPAD(VK_LEFT),          \
               KBD_KEYPAD(VK_CLEAR), KBD_KEYPAD(VK_RIGHT), VK_ADD, KBD_KEYPAD(VK_END),             \
    /* 0x50 */ KBD_KEYPAD(VK_DOWN), KBD_KEYPAD(VK_NEXT), KBD_KEYPAD(VK_INSERT),                    \
               KBD_KEYPAD(VK_DELETE), VK_SNAPSHOT, VK_NONE, VK_OEM_102, VK_F11,                    \
    /* 0x58 */ VK_F12, VK_CLEAR, VK_OEM_WSCTRL, VK_OEM_FINISH, VK_OEM_JUMP, VK_EREOF,              \
               VK_OEM_BACKTAB, VK_OEM_AUTO,                                                        \
    /* 0x60 */ VK_NONE, VK_NONE, VK_ZOOM, VK_HELP, VK_F13, VK_F14, VK_F15, VK_F16,                 \
    /* 0x68 */ VK_F17, VK_F18, VK_F19, VK_F20, VK_F21, VK_F22, VK_F23, VK_OEM_PA3,                 \
    /* 0x70 */ VK_NONE, VK_OEM_RESET, VK_NONE, VK_ABNT_C1, VK_NONE, VK_NONE, VK_F24, VK_NONE,      \
    /* 0x78 */ VK_NONE, VK_NONE, VK_NONE, VK_OEM_PA1, VK_TAB, VK_NONE, VK_ABNT_C2, VK_OEM_PA2

/* Shared tables (kbd_common.c). */
extern const VK_TO_BIT kbd_modifier_keys[];    /* Shift, Ctrl, Alt */
extern const VK_TO_WCHARS1 kbd_numpad_chars[]; /* the keypad digits, the last table of every layout */
extern const VSC_VK kbd_vsc_to_vk_e0[];
extern const VSC_VK kbd_vsc_to_vk_e1[];
extern const VSC_LPWSTR kbd_key_names[];
extern const VSC_LPWSTR kbd_key_names_ext[];

/* Keys whose characters are the same in every layout; each layout lists them in its own tables. */
#define KBD_ROW_TAB { VK_TAB, 0, { u'\t', u'\t' } }
#define KBD_ROW_KEYPAD_OPERATORS                      \
    { VK_ADD, 0, { u'+', u'+' } },                    \
    { VK_SUBTRACT, 0, { u'-', u'-' } },               \
    { VK_MULTIPLY, 0, { u'*', u'*' } },               \
    { VK_DIVIDE, 0, { u'/', u'/' } }

/* Keys that type control characters with Ctrl, in a table of at least three columns. */
#define KBD_ROW_BACK { VK_BACK, 0, { u'\b', u'\b', 0x007F } }
#define KBD_ROW_ESCAPE { VK_ESCAPE, 0, { 0x001B, 0x001B, 0x001B } }
#define KBD_ROW_RETURN { VK_RETURN, 0, { u'\r', u'\r', u'\n' } }
#define KBD_ROW_SPACE { VK_SPACE, 0, { u' ', u' ', u' ' } }
#define KBD_ROW_CANCEL { VK_CANCEL, 0, { 0x0003, 0x0003, 0x0003 } }
#define KBD_ROWS_CONTROL_KEYS KBD_ROW_BACK, KBD_ROW_ESCAPE, KBD_ROW_RETURN, KBD_ROW_SPACE, KBD_ROW_CANCEL

/* Every table ends with a row whose VirtualKey is 0. */
#define KBD_ROW_END { 0, 0, { 0 } }

/* The table entries every layout ends its list with: the keypad digits, then the terminator. They
 * come last so that a digit is found on the main keys first. */
#define KBD_CHAR_TABLES_TAIL KBD_CHAR_TABLE(kbd_numpad_chars), KBD_CHAR_TABLE_END

#define KBD_DEAD_KEYS_END { 0, 0, 0 }

/* A KBDTABLES with the fields every layout fills the same way. */
#define KBD_LAYOUT_TABLES(modifiers, char_tables, dead_keys, dead_key_names, vsc_to_vk, locale_flags)          \
    {                                                                                                        \
        KBD_REF(&(modifiers)), KBD_REF(char_tables), dead_keys, KBD_REF(kbd_key_names),                      \
        KBD_REF(kbd_key_names_ext), dead_key_names, KBD_REF(vsc_to_vk),                                      \
        (uint8_t)(sizeof(vsc_to_vk) / sizeof((vsc_to_vk)[0])), KBD_REF(kbd_vsc_to_vk_e0),                    \
        KBD_REF(kbd_vsc_to_vk_e1), KBD_LOCALE_FLAGS(locale_flags), 0, 0, KBD_NULL, KBD_TYPE_GENERIC_101, 0 \
    }

#endif
