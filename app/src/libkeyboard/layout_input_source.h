#pragma once
// The character map of a layout, answered from tables decoded out of its DLL.

#include "libkeyboard/input_source.h"
#include "libkeyboard/layout_loading.h"
#include "libkeyboard/layout_tables.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace libkeyboard {

// Everything the two readers share: once the tables are decoded, the width of the DLL's pointers
// no longer matters. Every query is a scan of the decoded tables, with no system call; nothing
// allocates but the vectors and texts that are results.
class layout_input_source : public input_source {
public:
    bool is_loaded() const override;
    bool reserved_query() const override;
    hkl_t hkl() const override;
    std::string language() const override;

    std::optional<KeyStroke> key_for_char(char16_t c) const override;
    std::optional<KeyStroke> scan_key_for_char(char16_t c) const override;
    std::optional<char16_t> char_for_scan_key(KeyStroke scan_key) const override;
    std::optional<char16_t> char_for_key(KeyStroke key) const override;
    std::u16string text_for_scan_keys(const key_strokes& scan_keys) const override;
    void render_scan_keys(const key_strokes& scan_keys, std::u16string& out) const override;
    std::u16string text_for_keys(const key_strokes& keys) const override;
    key_strokes keys_for_text(const std::u16string& text) const override;
    key_strokes scan_keys_for_text(const std::u16string& text) const override;
    std::vector<key_strokes> scan_key_choices(char16_t c) const override;
    // The empty sequence composes nothing: there is no character to give back.
    std::optional<char16_t> compose(const std::vector<char16_t>& chars) const override;
    std::vector<char16_t> decompose(char16_t c) const override;
    bool is_dead_key(KeyStroke key) const override;
    bool is_dead_char(char16_t c) const override;
    key_strokes translate_keys(const key_strokes& keys, const input_source* from) const override;
    std::u16string translate_text(const std::u16string& text, const input_source* from) const override;
    std::optional<KeyStroke> scan_key_for_key(KeyStroke key) const override;
    std::optional<KeyStroke> key_for_scan_key(KeyStroke scan_key) const override;

protected:
    explicit layout_input_source(hkl_t hkl, loaded_layout layout);

private:
    // Where char_for_key reads the character of a key: a row of one table and a column in it.
    struct key_entry {
        const char_table* table;
        std::size_t row;
        std::size_t column;
    };

    // Which keys text-to-keys may use for a character.
    enum class key_preference {
        ordinary_first,  // a plain character: a dead key would compose with what follows it
        dead_first,      // the second key of a dead-key chain
        dead_only,       // the accent of a composition: only a dead key composes
    };

    std::optional<key_entry> find_key_entry(KeyStroke key) const;
    // The character at an entry; a dead key's is in the row below.
    std::optional<char16_t> char_of(const key_entry& entry) const;
    const dead_key_entry* composition(char16_t accent, char16_t base) const;
    std::optional<char16_t> compose_pair(char16_t accent, char16_t base) const;
    // The first dead-key entry that composes `c` into a character (not into a dead state), or null.
    const dead_key_entry* composing_entry(char16_t c) const;
    // Appends what `key` types to `text`, composed with the character before it when that one is
    // still a dead key's (`dead` says so, and is updated); false when the key types nothing.
    bool type_key(std::u16string& text, KeyStroke key, bool& dead) const;
    // The keys that type `c`, best first: keys a real keyboard can press (with a scan code), on
    // the main block before the keypad, in the order `preference` asks, then in table order.
    std::vector<KeyStroke> keys_typing(char16_t c, key_preference preference) const;
    // Every way to be left in the dead state of `accent`: its dead key, or a chain of dead keys
    // whose composition it is. `depth` bounds the chains a hostile table could make circular,
    // `budget` the dead-key entries followed on the way.
    void dead_ways(char16_t accent, int depth, std::size_t& budget, std::vector<key_strokes>& ways) const;
    // Every way to type `c`, best first: dead key and base for a composed character, then keys
    // that type it directly.
    std::vector<key_strokes> ways_to_type(char16_t c) const;

    std::unique_ptr<const layout_tables> tables_;
    std::shared_ptr<const void> module_;
    std::string language_;
    hkl_t hkl_;
    bool loaded_;
};

}  // namespace libkeyboard
