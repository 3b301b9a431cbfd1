#pragma once
// A layout DLL's character tables, copied out of the DLL once when the layout is loaded.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace libkeyboard {

// Characters with a meaning of their own inside a row.
inline constexpr char16_t wch_none = 0xF000;  // the key types nothing with these modifiers
inline constexpr char16_t wch_dead = 0xF001;  // a dead key; the next row holds its own character
inline constexpr char16_t wch_lgtr = 0xF002;  // a ligature, which these tables do not carry

inline constexpr std::uint8_t caplok = 0x01;             // row attribute: Caps Lock acts as Shift
inline constexpr std::uint8_t shift_invalid = 15;         // column of a modifier combination with none
inline constexpr std::uint16_t kbd_numpad_mark = 0x800;  // scan-code table: a numeric-keypad key

// Keypad keys: a scan code whose entry carries kbd_numpad_mark names the navigation key, which is
// the digit key unless the keystroke asks for navigation (KeyStroke flags bit 0).
inline constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 11> keypad_digit_keys{{
    {0x2D, 0x60},  // VK_INSERT -> VK_NUMPAD0
    {0x23, 0x61},  // VK_END -> VK_NUMPAD1
    {0x28, 0x62},  // VK_DOWN -> VK_NUMPAD2
    {0x22, 0x63},  // VK_NEXT -> VK_NUMPAD3
    {0x25, 0x64},  // VK_LEFT -> VK_NUMPAD4
    {0x0C, 0x65},  // VK_CLEAR -> VK_NUMPAD5
    {0x27, 0x66},  // VK_RIGHT -> VK_NUMPAD6
    {0x24, 0x67},  // VK_HOME -> VK_NUMPAD7
    {0x26, 0x68},  // VK_UP -> VK_NUMPAD8
    {0x21, 0x69},  // VK_PRIOR -> VK_NUMPAD9
    {0x2E, 0x6E},  // VK_DELETE -> VK_DECIMAL
}};

// One VK_TO_WCHAR_TABLE: rows of equal width. Row r's character in column c is
// chars[r * columns + c].
struct char_table {
    struct row {
        std::uint8_t virtual_key = 0;
        std::uint8_t attributes = 0;
    };

    std::uint8_t columns = 0;
    std::vector<row> rows;
    std::vector<char16_t> chars;

    char16_t at(std::size_t row_index, std::size_t column) const { return chars[row_index * columns + column]; }
};

// dead_key_entry::flags: the composition is itself a dead key's state, waiting for the next key
// (dead keys typed one after the other, as polytonic Greek stacks breathing and accent).
inline constexpr std::uint16_t dkf_dead = 0x0001;

struct dead_key_entry {
    char16_t accent = 0;    // high word of dwBoth: the dead key's own character
    char16_t base = 0;      // low word of dwBoth
    char16_t composed = 0;  // wchComposed
    std::uint16_t flags = 0;
};

struct scan_code_entry {
    std::uint8_t scan_code = 0;
    std::uint16_t virtual_key = 0;  // low byte the key, upper bits KBD* marks
};

struct modifier_bit {
    std::uint8_t virtual_key = 0;
    std::uint8_t bits = 0;
};

// Everything per-keystroke lookups need, as plain vectors: no pointer into the DLL survives
// decoding, so a lookup is a scan of memory we own and validated once.
struct layout_tables {
    // pCharModifiers and its pVkToBit are both present; without them every key has one column
    // at most (the invalid column is used and nothing matches).
    bool has_modifiers = false;
    std::vector<modifier_bit> modifier_bits;  // VK_TO_BIT
    std::vector<std::uint8_t> mod_numbers;    // ModNumber[0..wMaxModBits]; empty without modifiers

    std::vector<char_table> char_tables;
    std::vector<dead_key_entry> dead_keys;

    std::vector<std::uint16_t> scan_to_vk;  // pusVSCtoVK[0..bMaxVSCtoVK)
    std::vector<scan_code_entry> scan_to_vk_e0;
    std::vector<scan_code_entry> scan_to_vk_e1;

    // The accent of every dead-key entry, sorted and unique.
    std::vector<char16_t> dead_chars;
};

}  // namespace libkeyboard
