#pragma once
// Which key chord switches the layout on this system, read from its layout-switch hotkey setting.

#include "layouts/system_settings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace switcher {

// Virtual keys of the switch chords.
inline constexpr std::uint32_t vk_lshift = 0xA0;
inline constexpr std::uint32_t vk_lcontrol = 0xA2;
inline constexpr std::uint32_t vk_lmenu = 0xA4;
inline constexpr std::uint32_t vk_oem_3 = 0xC0;  // grave accent

// Virtual keys in the order they are pressed.
using key_chord = std::vector<std::uint32_t>;

// "Language Hotkey" when not empty, else "Hotkey" when not empty, else empty. An unreadable value
// reads as "1", so a missing "Language Hotkey" gives "1".
std::u16string effective_switch_hotkey(system_settings& settings);

// The chord the system switches layouts with: "1" Left Alt + Left Shift, "2" Left Shift + Left
// Ctrl, "3" none (empty), "4" the grave accent key, anything else Left Alt + Left Shift.
key_chord switch_key_chord(system_settings& settings);

}  // namespace switcher
