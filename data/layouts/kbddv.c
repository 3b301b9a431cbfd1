/*
 * United States-Dvorak (KLID 00010409, kbddv.dll): the Dvorak simplified keyboard. Every key types
 * what the US key of the same virtual key types; the virtual keys sit on other scan codes:
 *   - = (scan 0C 0D)            [ ]
 *   Q W E R T Y U I O P [ ]     ' , . P Y F G C R L / =
 *   A S D F G H J K L ; '       A O E U I D H T N S -
 *   Z X C V B N M , . /         ; Q J K X B M W V Z
 * The digit row, ` and \ stay where they are.
 */
#include "kbd_common.h"

#define KBDUS_MOVED_KEYS                                                                     \
    [0x0C] = VK_OEM_4, [0x0D] = VK_OEM_6,                                                    \
    [0x10] = VK_OEM_7, [0x11] = VK_OEM_COMMA, [0x12] = VK_OEM_PERIOD, [0x13] = 'P',          \
    [0x14] = 'Y', [0x15] = 'F', [0x16] = 'G', [0x17] = 'C', [0x18] = 'R', [0x19] = 'L',      \
    [0x1A] = VK_OEM_2, [0x1B] = VK_OEM_PLUS,                                                 \
    [0x1E] = 'A', [0x1F] = 'O', [0x20] = 'E', [0x21] = 'U', [0x22] = 'I', [0x23] = 'D',      \
    [0x24] = 'H', [0x25] = 'T', [0x26] = 'N', [0x27] = 'S', [0x28] = VK_OEM_MINUS,           \
    [0x2C] = VK_OEM_1, [0x2D] = 'Q', [0x2E] = 'J', [0x2F] = 'K', [0x30] = 'X', [0x31] = 'B', \
    [0x32] = 'M', [0x33] = 'W', [0x34] = 'V', [0x35] = 'Z',
#include "kbdus.c"
