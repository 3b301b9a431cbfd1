#pragma once
// One key press as the character maps see it.

#include <cstdint>

namespace libkeyboard {

// A keyboard layout handle (HKL) as the 32-bit value Windows gives a 32-bit process. The program
// identifies layouts by it everywhere; its low word is the language identifier.
using hkl_t = std::uint32_t;

inline constexpr std::uint16_t language_id_of(hkl_t hkl) { return static_cast<std::uint16_t>(hkl & 0xFFFFu); }

// Modifier bits of KeyStroke::shift_state, as layout DLLs number them. Ctrl+Alt is AltGr.
inline constexpr std::uint32_t kbd_shift = 1;
inline constexpr std::uint32_t kbd_ctrl = 2;
inline constexpr std::uint32_t kbd_alt = 4;
inline constexpr std::uint32_t kbd_altgr = kbd_ctrl | kbd_alt;

// Bits of KeyStroke::flags.
inline constexpr std::uint32_t keystroke_keypad_navigation = 1;  // keypad keys keep their navigation meaning
inline constexpr std::uint32_t keystroke_caps_lock = 2;          // Caps Lock is on

// code is a virtual-key code or a scan code; every operation says which it takes and gives.
struct KeyStroke {
    std::uint32_t code = 0;
    std::uint32_t shift_state = 0;
    std::uint32_t flags = 0;

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

}  // namespace libkeyboard
