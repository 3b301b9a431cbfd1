#pragma once
// The typing model: which keys are held, which layout the target uses, the keys of the word in
// progress, and the correction engine's marks on it. One record, owned by start-up and touched
// only on the main thread; every carried-out action gets a copy of it.

#include "hooks/events.h"
#include "hooks/window_set.h"
#include "libkeyboard/input_source.h"
#include "libkeyboard/key_stroke.h"
#include "typing/correction_watch.h"
#include "typing/field_context.h"
#include "typing/shift_gesture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace typing {

// Application flags 0 to 3 (mask bits 0x01 to 0x08 of the model's application rules).
using app_flags = std::array<bool, 4>;

struct shift_snapshot {
    bool left = false;
    bool right = false;
};

// The two layouts automatic correction works between; both null until chosen.
struct language_pair {
    libkeyboard::input_source_ptr first;
    libkeyboard::input_source_ptr second;
};

struct smarttype_state {
    // Only the last finished word is ever read; older ones are dropped beyond this many.
    static constexpr std::size_t history_limit = 8;
    // Undecided words held back for a later correction, in UTF-16 units. Older words are dropped
    // (and stay as typed) when a phrase grows beyond it.
    static constexpr std::size_t pending_phrase_limit = 96;

    std::map<std::uint32_t, bool> generic_keys_down;
    std::map<std::uint32_t, bool> keys_down;
    libkeyboard::input_source_ptr current_layout;
    std::vector<libkeyboard::input_source_ptr> layouts;
    libkeyboard::key_strokes word_keys;
    std::deque<std::wstring> history;
    std::uint32_t process_id = 0;
    switcher::window_set windows;
    switcher::Event::clock::time_point last_key_time{};
    switcher::Event::clock::time_point last_mouse_time{};
    app_flags app_rules{};
    typing::shift_gesture shift_gesture;
    typing::correction_watch correction_watch;
    bool after_tab = false;
    bool token_fixed = false;
    bool word_autofixed = false;
    bool correction_undone = false;
    bool manual_switch = false;
    libkeyboard::input_source_ptr expected_layout;
    bool auto_enabled = true;
    bool app_excluded = false;
    bool singleshift_enabled = true;
    bool ai_enabled = true;
    typing::language_pair language_pair;
    libkeyboard::input_source_ptr switched_layout;
    bool undecided_word = false;
    bool phrase_open = false;
    std::wstring fixed_text;
    std::wstring pending_phrase;
    typing::field_context field;
    typing::shift_snapshot shift_snapshot;
    typing::shift_snapshot previous_shift_snapshot;

    // Whether the typing model last saw the key (exact virtual key) go down.
    bool is_held(std::uint32_t vk) const;
    // The word's correction context ended.
    void reset_word();
    // Appends a finished word (with its separators) to `history`, keeping it bounded.
    void remember_word(std::wstring text);
    // Appends an undecided word to `pending_phrase`, keeping it bounded.
    void hold_back_word(std::wstring_view text);
};

}  // namespace typing
