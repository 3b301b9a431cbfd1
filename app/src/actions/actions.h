#pragma once
// What the program does to the user's text or to the system, as events: after an action has been
// carried out it goes to the event handler like any hook event, so the typing model sees what was
// done. Every action derives directly from Action and is told apart by its dynamic type.

#include "hooks/events.h"
#include "libkeyboard/input_source.h"
#include "libkeyboard/key_stroke.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace switcher {

// What a word replacement does: erase the wrong text before the caret, switch from `from` to
// `to`, type the meant text. Shared by the automatic and the manual kind, which stay distinct
// types because the typing model tells them apart.
struct word_replacement {
    std::u16string erase_text;
    std::u16string type_text;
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

// Keys the typing logic sends as they stand, in one batch with nothing lifted around them: the
// Enter or Tab that ended a corrected word, after the new text; a character typed with the
// layout the user expects; the release of a key a Shift gesture swallowed. The event handler
// does not get it back: the keys themselves come through the hook. Holds a few steps without
// allocating (the keystroke path sends it).
class send_keys_action : public Action {
public:
    enum class step_kind : std::uint8_t { down, up, unicode };
    struct step {
        step_kind kind;
        std::uint16_t code;  // a virtual key; for `unicode`, a UTF-16 code unit pressed and released
    };
    static constexpr std::size_t capacity = 8;

    // Each throws std::length_error beyond `capacity` steps.
    void key_down(std::uint16_t vk) { add({step_kind::down, vk}); }
    void key_up(std::uint16_t vk) { add({step_kind::up, vk}); }
    void press(std::uint16_t vk)
    {
        key_down(vk);
        key_up(vk);
    }
    void press_unicode(char16_t unit) { add({step_kind::unicode, static_cast<std::uint16_t>(unit)}); }

    std::span<const step> steps() const { return {steps_.data(), count_}; }

private:
    void add(step s)
    {
        if (count_ == capacity) throw std::length_error("send_keys_action: more steps than it holds");
        steps_[count_++] = s;
    }

    std::array<step, capacity> steps_{};
    std::size_t count_ = 0;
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
