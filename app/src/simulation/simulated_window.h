#pragma once
// One target window of the simulated desktop: who owns it, what it is called, the text it holds,
// and the keyboard layout its thread types with. After the switch chord a window does not take
// the new layout at once: it arrives as the incoming layout and is picked up at `pickup_at`.

#include "hooks/window_set.h"
#include "libkeyboard/input_source.h"
#include "simulation/text_field.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace switcher {

// What a new window is made of; everything may be left out.
struct window_options {
    // The full path of the owning process's executable.
    std::u16string image_path{};
    std::u16string title{};
    std::u16string class_name = u"Edit";
    // The text it starts with; the caret after it.
    std::u16string text{};
    // Null: the first installed layout.
    libkeyboard::input_source_ptr layout{};
    // 0: a process of its own.
    std::uint32_t process_id = 0;
    // The focused control is a password field (an Edit with the password style, or a control
    // that reports itself as one).
    bool password = false;
};

struct simulated_window {
    window_handle handle = 0;
    std::uint32_t process_id = 0;
    std::u16string image_path;
    std::u16string title;
    std::u16string class_name;
    bool password = false;
    text_field field;
    // The layout it types with until the incoming one is picked up.
    libkeyboard::input_source_ptr layout;
    libkeyboard::input_source_ptr incoming_layout;
    std::chrono::milliseconds pickup_at{0};
    // An accent typed with a dead key, waiting for the character it goes on.
    std::optional<char16_t> pending_accent;
};

}  // namespace switcher
