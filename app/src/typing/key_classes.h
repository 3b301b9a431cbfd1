#pragma once
// How the typing model sorts keys: left and right modifiers folded together, keys that move the
// caret, shortcuts, and the scan-code keystroke a key event stands for.

#include "hooks/events.h"
#include "libkeyboard/key_stroke.h"

#include <cstdint>

namespace switcher {
class system_settings;
}

namespace typing {

// Left and right Alt, Shift and Ctrl fold to VK_MENU, VK_SHIFT, VK_CONTROL; both Windows keys to
// VK_LWIN; every other key is itself.
std::uint32_t generic_vk(std::uint32_t vk) noexcept;

// Keys that move the caret or leave the text, so the word in progress is no longer the one before
// the caret: Page Up/Down, End, Home, the arrows, Print, Insert, Delete, the Windows keys, Num Lock
// and Scroll Lock.
bool is_navigation_key(std::uint32_t vk) noexcept;

// A key pressed with Alt, Ctrl or a Windows key held (the modifier itself excepted), or the grave
// key while it is the system's switch hotkey (read from the system settings at each such key).
bool is_shortcut(const switcher::KeyEvent& key, switcher::system_settings& settings);

// The scan-code keystroke of a key event: Shift, Ctrl and Alt as the layout's modifier bits, Caps
// Lock as a flag.
libkeyboard::KeyStroke keystroke_of(const switcher::KeyEvent& key) noexcept;

}  // namespace typing
