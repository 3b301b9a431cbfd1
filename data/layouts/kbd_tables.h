/*
 * The keyboard-layout table format that Windows reads from a layout DLL through its exported
 * KbdLayerDescriptor, declared here from the published description of the format so that our test
 * layouts need nothing from a driver kit.
 *
 * One source builds in two forms:
 *  - plain: pointers are 32 bits wide, as in the DLLs of 32-bit Windows;
 *  - VELMORA_KBD_PTR64: every pointer field is 8 bytes (address in the low half, 0 in the high
 *    half) and 8-aligned, which is what a 32-bit process finds in the layout DLLs under WOW64.
 * The _Static_asserts at the end pin every offset a reader relies on, for both forms.
 */
#ifndef VELMORA_KBD_TABLES_H
#define VELMORA_KBD_TABLES_H

#include <stddef.h>
#include <stdint.h>
#include <uchar.h>

#ifdef VELMORA_KBD_PTR64
/* The 8-byte alignment matters as much as the size: it is what puts bMaxVSCtoVK at 56 and makes a
 * VK_TO_WCHAR_TABLE entry 16 bytes long. */
typedef struct kbd_ptr64 {
    const void *p;
    uint32_t hi;
} __attribute__((aligned(8))) kbd_ptr64;
#define KBD_PTR(type) kbd_ptr64
#define KBD_REF(address) { (address), 0 }
/* No commas, so that it can be a macro argument. */
#define KBD_NULL { 0 }
#else
#define KBD_PTR(type) const type *
#define KBD_REF(address) (address)
#define KBD_NULL 0
#endif

/* Modifier bits of the shift state. */
#define KBDSHIFT 0x01
#define KBDCTRL 0x02
#define KBDALT 0x04

/* A modifier combination that types nothing. */
#define SHFT_INVALID 0x0F

/* Flags above the virtual key in the scan-code tables. */
#define KBDEXT 0x0100
#define KBDMULTIVK 0x0200
#define KBDSPECIAL 0x0400
#define KBDNUMPAD 0x0800

/* Row attributes. */
#define CAPLOK 0x01

/* Characters with a meaning of their own in a row. */
#define WCH_NONE 0xF000
#define WCH_DEAD 0xF001

/* fLocaleFlags: the low word holds the layout's flags, the high word the table version (1). */
#define KLLF_ALTGR 0x0001
#define KBD_LOCALE_FLAGS(flags) ((uint32_t)(flags) | (1u << 16))

/* dwType of a 101/102-key keyboard. */
#define KBD_TYPE_GENERIC_101 4

typedef KBD_PTR(char16_t) kbd_wstr;

typedef struct VK_TO_BIT {
    uint8_t Vk;
    uint8_t ModBits;
} VK_TO_BIT;

/* ModNumber maps modifier bits 0..wMaxModBits to a column; eight entries cover every layout here. */
typedef struct MODIFIERS {
    KBD_PTR(VK_TO_BIT) pVkToBit;
    uint16_t wMaxModBits;
    uint8_t ModNumber[8];
} MODIFIERS;

/* A row of n characters: the virtual key, its attributes, then one character per column. */
#define VK_TO_WCHARS_N(n)     \
    struct {                  \
        uint8_t VirtualKey;   \
        uint8_t Attributes;   \
        uint16_t wch[n];      \
    }
typedef VK_TO_WCHARS_N(1) VK_TO_WCHARS1;
typedef VK_TO_WCHARS_N(2) VK_TO_WCHARS2;
typedef VK_TO_WCHARS_N(3) VK_TO_WCHARS3;
typedef VK_TO_WCHARS_N(4) VK_TO_WCHARS4;
typedef VK_TO_WCHARS_N(5) VK_TO_WCHARS5;
typedef VK_TO_WCHARS_N(6) VK_TO_WCHARS6;

typedef struct VK_TO_WCHAR_TABLE {
    KBD_PTR(void) pVkToWchars;
    uint8_t nModifications;
    uint8_t cbSize;
} VK_TO_WCHAR_TABLE;

/* One table of rows; its column count and row size come from the row type, so they cannot disagree. */
#define KBD_CHAR_TABLE(rows) \
    { KBD_REF(rows), (uint8_t)((sizeof((rows)[0]) - 2) / 2), (uint8_t)sizeof((rows)[0]) }
#define KBD_CHAR_TABLE_END { KBD_NULL, 0, 0 }

typedef struct DEADKEY {
    uint32_t dwBoth; /* low word: base character, high word: accent */
    uint16_t wchComposed;
    uint16_t uFlags;
} DEADKEY;

#define DEADTRANS(base, accent, composed) \
    { (uint32_t)(base) | ((uint32_t)(accent) << 16), (composed), 0 }

typedef struct VSC_VK {
    uint8_t Vsc;
    uint16_t Vk;
} VSC_VK;

typedef struct VSC_LPWSTR {
    uint8_t vsc;
    kbd_wstr pwsz;
} VSC_LPWSTR;

typedef struct KBDTABLES {
    KBD_PTR(MODIFIERS) pCharModifiers;
    KBD_PTR(VK_TO_WCHAR_TABLE) pVkToWcharTable;
    KBD_PTR(DEADKEY) pDeadKey;
    KBD_PTR(VSC_LPWSTR) pKeyNames;
    KBD_PTR(VSC_LPWSTR) pKeyNamesExt;
    KBD_PTR(kbd_wstr) pKeyNamesDead;
    KBD_PTR(uint16_t) pusVSCtoVK;
    uint8_t bMaxVSCtoVK;
    KBD_PTR(VSC_VK) pVSCtoVK_E0;
    KBD_PTR(VSC_VK) pVSCtoVK_E1;
    uint32_t fLocaleFlags;
    uint8_t nLgMax;
    uint8_t cbLgEntry;
    KBD_PTR(void) pLigature;
    uint32_t dwType;
    uint32_t dwSubType;
} KBDTABLES;

/* The one table a layout DLL describes; KbdLayerDescriptor returns its address. The fixed
 * assembler name lets the hand-written descriptor refer to it. */
extern const KBDTABLES velmora_kbd_tables __asm__("velmora_kbd_tables");

#ifdef VELMORA_KBD_PTR64
#define KBD_OFFSETS(p32, p64) (p64)
#else
#define KBD_OFFSETS(p32, p64) (p32)
#endif

#define KBD_ASSERT_OFFSET(type, field, p32, p64) \
    _Static_assert(offsetof(type, field) == KBD_OFFSETS(p32, p64), #type "." #field " is misplaced")

KBD_ASSERT_OFFSET(KBDTABLES, pCharModifiers, 0, 0);
KBD_ASSERT_OFFSET(KBDTABLES, pVkToWcharTable, 4, 8);
KBD_ASSERT_OFFSET(KBDTABLES, pDeadKey, 8, 16);
KBD_ASSERT_OFFSET(KBDTABLES, pKeyNames, 12, 24);
KBD_ASSERT_OFFSET(KBDTABLES, pKeyNamesExt, 16, 32);
KBD_ASSERT_OFFSET(KBDTABLES, pKeyNamesDead, 20, 40);
KBD_ASSERT_OFFSET(KBDTABLES, pusVSCtoVK, 24, 48);
KBD_ASSERT_OFFSET(KBDTABLES, bMaxVSCtoVK, 28, 56);
KBD_ASSERT_OFFSET(KBDTABLES, pVSCtoVK_E0, 32, 64);
KBD_ASSERT_OFFSET(KBDTABLES, pVSCtoVK_E1, 36, 72);
KBD_ASSERT_OFFSET(KBDTABLES, fLocaleFlags, 40, 80);
KBD_ASSERT_OFFSET(KBDTABLES, nLgMax, 44, 84);
KBD_ASSERT_OFFSET(KBDTABLES, cbLgEntry, 45, 85);
KBD_ASSERT_OFFSET(KBDTABLES, pLigature, 48, 88);
KBD_ASSERT_OFFSET(KBDTABLES, dwType, 52, 96);
KBD_ASSERT_OFFSET(KBDTABLES, dwSubType, 56, 100);
_Static_assert(sizeof(KBDTABLES) == KBD_OFFSETS(60, 104), "KBDTABLES has the wrong size");

KBD_ASSERT_OFFSET(MODIFIERS, pVkToBit, 0, 0);
KBD_ASSERT_OFFSET(MODIFIERS, wMaxModBits, 4, 8);
KBD_ASSERT_OFFSET(MODIFIERS, ModNumber, 6, 10);

KBD_ASSERT_OFFSET(VK_TO_WCHAR_TABLE, pVkToWchars, 0, 0);
KBD_ASSERT_OFFSET(VK_TO_WCHAR_TABLE, nModifications, 4, 8);
KBD_ASSERT_OFFSET(VK_TO_WCHAR_TABLE, cbSize, 5, 9);
_Static_assert(sizeof(VK_TO_WCHAR_TABLE) == KBD_OFFSETS(8, 16), "VK_TO_WCHAR_TABLE entry has the wrong size");

KBD_ASSERT_OFFSET(VSC_LPWSTR, pwsz, 4, 8);
_Static_assert(sizeof(VSC_LPWSTR) == KBD_OFFSETS(8, 16), "VSC_LPWSTR has the wrong size");
_Static_assert(sizeof(kbd_wstr) == KBD_OFFSETS(4, 8), "a string pointer has the wrong size");

/* Pointer-free structures are the same in both forms. */
_Static_assert(sizeof(VK_TO_BIT) == 2, "VK_TO_BIT has the wrong size");
_Static_assert(sizeof(DEADKEY) == 8 && offsetof(DEADKEY, wchComposed) == 4 && offsetof(DEADKEY, uFlags) == 6,
               "DEADKEY is misplaced");
_Static_assert(sizeof(VSC_VK) == 4 && offsetof(VSC_VK, Vk) == 2, "VSC_VK is misplaced");
_Static_assert(sizeof(VK_TO_WCHARS2) == 6 && offsetof(VK_TO_WCHARS2, wch) == 2, "VK_TO_WCHARS is misplaced");
_Static_assert(sizeof(VK_TO_WCHARS6) == 14, "VK_TO_WCHARS6 has the wrong size");

#endif
