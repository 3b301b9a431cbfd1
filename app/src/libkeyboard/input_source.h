#pragma once
// The character map of one installed keyboard layout, read from the layout's own DLL.

#include "libkeyboard/key_stroke.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace libkeyboard {

using key_strokes = std::vector<KeyStroke>;

// Immutable after construction and always held by shared pointer, so the main thread and the
// layout watcher share sources freely. A source whose DLL could not be loaded exists too: it
// answers not found, empty or false to everything. Text operations never return a partial
// result: a character that cannot be typed or a key that types nothing empties the whole answer.
class input_source {
public:
    virtual ~input_source() = default;

    // The tables were loaded and the HKL is not 0.
    virtual bool is_loaded() const = 0;
    // Always false; kept so every reader answers the same interface.
    virtual bool reserved_query() const = 0;
    virtual hkl_t hkl() const = 0;
    // ISO 639 name of the layout's language, UTF-8 (for example "en").
    virtual std::string language() const = 0;

    // Virtual-key KeyStroke that types the character (flags 0). Of several keys the one a person
    // would press: never one without a scan code, main-block keys before keypad keys, an ordinary
    // key before a dead key, then the first in the layout's table order.
    virtual std::optional<KeyStroke> key_for_char(char16_t c) const = 0;
    // key_for_char, then scan_key_for_key.
    virtual std::optional<KeyStroke> scan_key_for_char(char16_t c) const = 0;
    // key_for_scan_key, then char_for_key.
    virtual std::optional<char16_t> char_for_scan_key(KeyStroke scan_key) const = 0;
    // The character a virtual-key KeyStroke produces (a dead key gives its own character).
    virtual std::optional<char16_t> char_for_key(KeyStroke key) const = 0;
    virtual std::u16string text_for_scan_keys(const key_strokes& scan_keys) const = 0;
    // text_for_scan_keys written over `out`, keeping its capacity (the typing pipeline renders
    // the word in progress on every keystroke).
    virtual void render_scan_keys(const key_strokes& scan_keys, std::u16string& out) const { out = text_for_scan_keys(scan_keys); }
    // The text the keys type, dead keys composed with what follows. Only a dead key composes: an
    // ordinary key that types an accent character leaves it as it is.
    virtual std::u16string text_for_keys(const key_strokes& keys) const = 0;
    // Virtual-key KeyStrokes that type the text; a composed character comes as dead key + base
    // (the accent always on a dead key, through a chain of dead keys where the layout has one).
    virtual key_strokes keys_for_text(const std::u16string& text) const = 0;
    virtual key_strokes scan_keys_for_text(const std::u16string& text) const = 0;
    // Every way this layout types `c`, as scan-code KeyStrokes, best first; the first is what
    // scan_keys_for_text takes. Empty when the layout cannot type it. translate_text looks past
    // the first way when the target layout has nothing on its keys (an AltGr character typed
    // into a layout without AltGr, where another key of the source types it too).
    virtual std::vector<key_strokes> scan_key_choices(char16_t c) const {
        key_strokes keys = scan_keys_for_text(std::u16string(1, c));
        if (keys.empty()) return {};
        return {std::move(keys)};
    }
    // One character gives itself; [accent, base] gives their composition if the layout has one.
    virtual std::optional<char16_t> compose(const std::vector<char16_t>& chars) const = 0;
    // [accent, base] of the first dead-key entry composing c, else [c].
    virtual std::vector<char16_t> decompose(char16_t c) const = 0;
    virtual bool is_dead_key(KeyStroke key) const = 0;
    virtual bool is_dead_char(char16_t c) const = 0;
    // Virtual-key KeyStrokes of `from` turned into those of the same physical keys here.
    virtual key_strokes translate_keys(const key_strokes& keys, const input_source* from) const = 0;
    // What the keys that type `text` in `from` type in this layout; empty if `from` cannot type it.
    virtual std::u16string translate_text(const std::u16string& text, const input_source* from) const = 0;
    // The scan code of a key (without its E0/E1 prefix). A keypad digit has its navigation key's
    // scan code, with the navigation flag cleared, since only without it does that code type the digit.
    virtual std::optional<KeyStroke> scan_key_for_key(KeyStroke key) const = 0;
    virtual std::optional<KeyStroke> key_for_scan_key(KeyStroke scan_key) const = 0;
};

using input_source_ptr = std::shared_ptr<const input_source>;

// The program's source of a layout among those the platform has installed (natively none loads),
// created on first request and cached until exit (disabled sources included). Never null; safe
// to call from several threads at once. Code that works on a desktop asks the desktop instead.
input_source_ptr get_input_source(hkl_t hkl);

}  // namespace libkeyboard
