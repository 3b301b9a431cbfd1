/*
 * Classifies raw key events for the typing model: side-specific modifiers fold to one code,
 * caret-moving keys and shortcuts are recognised, and a key event becomes a scan-code keystroke
 * with the layout's modifier bits. is_shortcut uses generic_vk so that a modifier key pressed
 * alone, whose own modifier bit is already set, does not count as a shortcut.
 */
#include "typing/key_classes.h"

#include "hooks/virtual_keys.h"
#include "layouts/switch_hotkey.h"

namespace typing {

namespace vk = switcher::vk;

std::uint32_t generic_vk(std::uint32_t code) noexcept {
    switch (code) {
    case vk::lmenu: case vk::rmenu: return vk::menu;
    case vk::lshift: case vk::rshift: return vk::shift;
    case vk::lcontrol: case vk::rcontrol: return vk::control;
    // Both Windows keys fold to lwin itself rather than to a separate generic code, which is why
    // is_shortcut compares against lwin.
    case vk::lwin: case vk::rwin: return vk::lwin;
    default: return code;
    }
}

bool is_navigation_key(std::uint32_t code) noexcept {
    switch (code) {
    case vk::prior: case vk::next: case vk::end: case vk::home:
    case vk::left: case vk::up: case vk::right: case vk::down:
    case vk::print: case vk::insert: case vk::delete_key:
    case vk::lwin: case vk::rwin: case vk::numlock: case vk::scroll:
        return true;
    default:
        return false;
    }
}

bool is_shortcut(const switcher::KeyEvent& key, switcher::system_settings& settings) {
    const std::uint32_t generic = generic_vk(key.vk_code);
    // The folded comparison means Right Alt pressed with only its own Alt bit set is not a
    // shortcut, while Alt+F is.
    if ((key.modifiers & switcher::modifier_alt) && generic != vk::menu) return true;
    if ((key.modifiers & switcher::modifier_ctrl) && generic != vk::control) return true;
    if ((key.modifiers & switcher::modifier_win) && generic != vk::lwin) return true;
    // The grave key counts only while the effective switch hotkey setting reads "4", and that
    // setting is looked up on every such key.
    if (key.vk_code == vk::oem_3) return switcher::effective_switch_hotkey(settings) == u"4";
    return false;
}

libkeyboard::KeyStroke keystroke_of(const switcher::KeyEvent& key) noexcept {
    std::uint32_t shift_state = 0;
    // Either Shift key sets the one Shift bit of the keystroke.
    if (key.modifiers & (switcher::modifier_left_shift | switcher::modifier_right_shift)) shift_state |= libkeyboard::kbd_shift;
    if (key.modifiers & switcher::modifier_ctrl) shift_state |= libkeyboard::kbd_ctrl;
    if (key.modifiers & switcher::modifier_alt) shift_state |= libkeyboard::kbd_alt;
    const std::uint32_t flags = (key.modifiers & switcher::modifier_caps_lock) ? libkeyboard::keystroke_caps_lock : 0;
    return {key.scan_code, shift_state, flags};
}

}  // namespace typing
