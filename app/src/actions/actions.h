#pragma once
// What the program does to the user's text or to the system, as events: after an action has been
// carried out it goes to the event handler like any hook event, so the typing model sees what was
// done. Every action derives directly from Action and is told apart by its dynamic type.

#include "hooks/events.h"
#include "libkeyboard/input_source.h"
#include "libkeyboard/key_stroke.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace switcher {

// What a word replacement does: erase the wrong text before the caret, switch from `from` to
// `to`, type the meant text. Shared by the automatic and the manual kind, which stay distinct
// types because the typing model tells them apart.
struct word_replacement {
    std::wstring erase_text;
    std::wstring type_text;
    libkeyboard::hkl_t from = 0;
    libkeyboard::hkl_t to = 0;
    // Cleared by the dispatcher when the system refused a batch (an elevated target, a secure
    // desktop): the text then stands as it stood before, and the replacement counts as not made.
    mutable bool delivered = true;
};

// An automatic correction.
class fix_mistyped_layout_action : public Action, public word_replacement {};

// The same steps, asked for by hand (double Shift or Pause).
class change_last_word_layout : public Action, public word_replacement {};

// Convert the selected text: copy it, render each word in the next layout, paste it back.
class change_selection_layout : public Action {
public:
    // The installed layouts when the gesture was made, in the system's order.
    std::vector<libkeyboard::input_source_ptr> layouts;
    // The active layout; may be null.
    libkeyboard::input_source_ptr current;
};

// Press the system's switch chord as often as it takes to get from `from` to `to`.
class switch_layout_action : public Action {
public:
    libkeyboard::hkl_t from = 0;
    libkeyboard::hkl_t to = 0;
};

// The user's settings changed (dashboard, tray menu, prompts, both Shifts). Only the settings
// that hold a value change.
class ToggleSettingsAction : public Action {
public:
    std::optional<bool> auto_switch;
    std::optional<bool> single_shift;
    std::optional<bool> ai;
    // Tell the user that automatic switching was turned on or off.
    bool notify = false;
};

}  // namespace switcher

namespace hooks {

inline constexpr std::uint8_t restore_keyboard_hook = 0x01;
inline constexpr std::uint8_t restore_mouse_hook = 0x10;

// Re-install the hooks whose bits are set: the system drops a low-level hook silently when one of
// its callbacks overran the time-out.
class restore_hook_action : public switcher::Action {
public:
    std::uint8_t hooks = 0;
};

}  // namespace hooks

namespace typing {

// The word in progress ended. When the key that ended it belongs to the next word (a hyphen), it
// travels here so that the next word starts with it.
class word_finished_event : public switcher::Action {
public:
    std::optional<libkeyboard::KeyStroke> keystroke;
};

}  // namespace typing
