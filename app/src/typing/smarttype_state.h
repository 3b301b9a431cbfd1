#pragma once
// The typing model: which keys are held, which layout the target uses, the keys of the word in
// progress, and the correction engine's marks on it. Owned by the pipeline and touched only on
// the main thread.

#include "hooks/events.h"
#include "hooks/window_set.h"
#include "libkeyboard/input_source.h"
#include "libkeyboard/key_stroke.h"
#include "typing/correction_watch.h"
#include "typing/field_context.h"
#include "typing/shift_tap_recognizer.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace typing {

// What the model's application rules say of the application receiving the keys (mask bits 0x01
// to 0x08 of the rules, in this order).
struct app_flags {
    bool no_correction = false;      // 0x01: automatic correction is off there
    bool no_double_shift = false;    // 0x02: double Shift (and Pause) convert nothing there
    bool own_input_handling = false; // 0x04: handles its input itself (Store applications); kept
                                     //       for later use
    bool no_single_shift = false;    // 0x08: a single Shift tap switches nothing there

    static app_flags from_mask(std::uint8_t mask) noexcept
    {
        return {(mask & 0x01u) != 0, (mask & 0x02u) != 0, (mask & 0x04u) != 0, (mask & 0x08u) != 0};
    }
};

struct shift_snapshot {
    bool left = false;
    bool right = false;
};

// The two layouts automatic correction works between; both null until chosen.
struct language_pair {
    libkeyboard::input_source_ptr first;
    libkeyboard::input_source_ptr second;
};

// The keys the user holds, as the hook reported them, and when input was last seen.
struct held_keys {
    // Left and right modifiers folded (generic_vk), and exact virtual keys.
    std::map<std::uint32_t, bool> generic_keys_down;
    std::map<std::uint32_t, bool> keys_down;
    switcher::Event::clock::time_point last_key_time{};
    switcher::Event::clock::time_point last_mouse_time{};
};

// The window the keys go to, and what the application rules say of it.
struct key_target {
    std::uint32_t process_id = 0;
    switcher::window_set windows;
    app_flags app_rules{};
    // Automatic correction is off in this application.
    bool app_excluded = false;
};

// The user's switches, as the preferences and the tray set them.
struct user_settings {
    bool auto_enabled = true;
    bool singleshift_enabled = true;
    bool ai_enabled = true;
};

// What the program did to the word in progress and expects since.
struct correction_record {
    // The word was corrected automatically, and `fixed_text` is what it became.
    bool word_autofixed = false;
    std::u16string fixed_text;
    // The user took the correction back; the replaced word may be retyped.
    bool correction_undone = false;
    // The user converted or switched by hand: nothing is corrected until the word ends.
    bool manual_switch = false;
    // A mixed token corrected once stays as corrected until its word ends.
    bool token_fixed = false;
    // The layout the program switched to, and the one it expects the target to type with.
    libkeyboard::input_source_ptr switched_layout;
    libkeyboard::input_source_ptr expected_layout;
    typing::correction_watch watch;
};

// Undecided words held back for a later correction of the phrase they are in.
struct held_phrase {
    // Undecided words held back, in UTF-16 units. Older words are dropped (and stay as typed)
    // when a phrase grows beyond it.
    static constexpr std::size_t limit = 96;

    bool undecided_word = false;
    bool phrase_open = false;
    std::u16string pending_phrase;

    // Appends an undecided word to `pending_phrase`, keeping it bounded.
    void hold_back_word(std::u16string_view text);
};

// The Shift gestures: the tap recogniser and which Shift keys were down at the last two keys.
struct shift_state {
    typing::shift_tap_recognizer taps;
    shift_snapshot snapshot;
    shift_snapshot previous_snapshot;
};

// The typing model, in records by concern; the word in progress and the layouts it is read in
// are its own.
struct smarttype_state {
    // Only the last finished word is ever read; older ones are dropped beyond this many.
    static constexpr std::size_t history_limit = 8;

    held_keys held;
    key_target target;
    user_settings settings;
    libkeyboard::input_source_ptr current_layout;
    std::vector<libkeyboard::input_source_ptr> layouts;
    typing::language_pair language_pair;
    libkeyboard::key_strokes word_keys;
    std::deque<std::u16string> history;
    // A Tab came last: a mixed token typed now is judged as a token whatever its length.
    bool after_tab = false;
    correction_record correction;
    held_phrase phrase;
    shift_state shift;
    typing::field_context field;

    // Whether the typing model last saw the key (exact virtual key) go down.
    bool is_held(std::uint32_t vk) const;
    // The word's correction context ended.
    void reset_word();
    // Appends a finished word (with its separators) to `history`, keeping it bounded.
    void remember_word(std::u16string text);
};

}  // namespace typing
