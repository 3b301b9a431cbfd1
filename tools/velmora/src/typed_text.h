#pragma once
// Typing a line of text into the window of a pipeline_typist: the physical keys that type each word in a
// layout, and the white space between the words.

#include "libkeyboard/input_source.h"
#include "pipeline_typist.h"

#include <string_view>
#include <vector>

namespace velmora_tool {

// A run of spaces and tabs, or a run of anything else (a word with its punctuation attached).
struct text_token {
    std::u16string_view text;
    bool white_space = false;
};

// The line cut into alternating runs; joining the texts gives the line back.
std::vector<text_token> split_tokens(std::u16string_view line);

inline bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }

// Whether the layout has keys for every character of `text`.
bool can_type(const libkeyboard::input_source& layout, std::u16string_view text);

// Types `text` with the keys that type it in `key_layout`, into the window while the window's
// layout is `window_layout` (when the two differ, that is a user who forgot to switch). A
// character `key_layout` has no key for reaches the window without keys.
void type_token(pipeline_typist& decider, std::u16string_view text, const libkeyboard::input_source& key_layout,
                const libkeyboard::input_source_ptr& window_layout);

// The Enter key, which ends the line and judges its last word.
void press_enter(pipeline_typist& decider);

}  // namespace velmora_tool
