#pragma once
// What the program leaves in a window when keys are typed into it: the correction engine's
// decisions key by key, over a window that is only a text buffer. `velmora fix` and `velmora
// eval` run typed text through it. It stands in for the typing pipeline until that can run
// without a desktop, and follows the engine step by step where a word's own keys decide:
// - the engine judges a word on the key-up of every key that types a character (on the key-down
//   of Enter and Tab), not only at its end: from its third character on, a word whose prefix the
//   model recognises is corrected while it is being typed, and the rest of it is typed in the
//   layout the program switched to;
// - word readiness, the 30-character limit, mixed tokens, the classifier's verdict on the two
//   renderings of the pair, the capital fix at the word's end;
// - the phrase: a word the model finds ambiguous is held back and converted together with the
//   next word that is corrected, until a word is left alone or a line ends.
// Not modelled, because only a live session has them: the user's word lists (empty here), the
// Shift gestures, Backspace and the learning of rejected corrections, focus changes, a window
// that picks up a new layout late. The window follows a switch at once, so the program's
// "expected layout" never differs from the window's.

#include "libkeyboard/input_source.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora_tool {

// The two layouts automatic correction works between, in the pair's order: `first` types the
// pair's first language ("ru" of "ru-en"). The program orders them as the system lists its
// layouts; the order only breaks ties between equal scores.
struct layout_pair {
    libkeyboard::input_source_ptr first;
    libkeyboard::input_source_ptr second;
};

class word_decider {
public:
    // Both layouts must be loaded and know their language.
    explicit word_decider(layout_pair pair);

    // An empty window with the pair's first layout, and an engine that has seen nothing.
    void reset();

    // The layout the window types with from the next key on, as when the user switches layouts
    // with a chord the program does not watch. Words of a text are each typed in a layout the
    // caller chooses; in a live session the next word would start in the layout the program
    // left, which hides whether the engine gets each word right by itself.
    void set_layout(libkeyboard::input_source_ptr layout);
    const libkeyboard::input_source_ptr& layout() const { return window_layout_; }

    // One press of a key (scan-code KeyStroke): key-down and key-up, each through the engine.
    // The window gets the key's character unless the engine swallows it.
    void press(libkeyboard::KeyStroke scan_key);

    // Text that reaches the window without keys the program sees (a character no layout types,
    // pasted). The engine's word and phrase end there, as on a click.
    void insert(std::wstring_view text);

    // What the window holds now.
    const std::wstring& window() const { return window_; }

    // Corrections made since the last reset.
    std::size_t corrections() const { return corrections_; }

    // One word in a fresh window: its keys typed with `active` on, then a space. Returns the
    // window's text without that space, which is the word the program leaves.
    std::wstring decide(const libkeyboard::key_strokes& word_keys, const libkeyboard::input_source_ptr& active);

private:
    struct fix_action {
        std::wstring erase;
        std::wstring type;
        libkeyboard::input_source_ptr from;
        libkeyboard::input_source_ptr to;
    };

    // The typing model's steps on a key-down, before the engine sees it.
    void track_word_end(libkeyboard::KeyStroke key);
    void record_key(libkeyboard::KeyStroke key, std::uint32_t vk);
    void word_ended();
    void reset_word();
    // The engine on one key event; false when it swallows the key.
    bool handle_key(libkeyboard::KeyStroke key, std::uint32_t vk, bool down);
    std::uint8_t pick(const std::wstring& first, const std::wstring& second) const;
    void apply(const fix_action& fix);
    void type_into_window(libkeyboard::KeyStroke key);
    void flush_dead_char();

    layout_pair pair_;
    std::string lang1_;
    std::string lang2_;

    // The window.
    std::wstring window_;
    libkeyboard::input_source_ptr window_layout_;
    std::optional<wchar_t> pending_dead_char_;  // a dead key typed; the window shows it with the next key
    std::size_t corrections_ = 0;

    // The engine's state, named as the program names it.
    libkeyboard::input_source_ptr current_layout_;
    libkeyboard::input_source_ptr switched_layout_;
    libkeyboard::key_strokes word_keys_;
    std::wstring last_history_;
    bool has_history_ = false;
    bool after_tab_ = false;
    bool token_fixed_ = false;
    bool word_autofixed_ = false;
    bool undecided_word_ = false;
    bool phrase_open_ = false;
    std::wstring pending_phrase_;
};

}  // namespace velmora_tool
