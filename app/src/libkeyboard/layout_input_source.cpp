#include "libkeyboard/layout_input_source.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace libkeyboard {
namespace {

// Characters are UTF-16 units in the tables, as in the program's text.
bool same_char(char16_t unit, char16_t c) { return unit == c; }

// The table values that stand for no character at all.
bool is_marker(char16_t unit) { return unit == wch_none || unit == wch_dead || unit == wch_lgtr; }

// Without bit 0 of the flags a keypad key is a digit key, whatever Num Lock says.
std::uint8_t keypad_key(std::uint16_t scan_entry, std::uint32_t flags) {
    const auto vk = static_cast<std::uint8_t>(scan_entry & 0xFFu);
    if ((scan_entry & kbd_numpad_mark) == 0 || (flags & keystroke_keypad_navigation) != 0) return vk;
    for (const auto& [navigation, digit] : keypad_digit_keys) {
        if (navigation == vk) return digit;
    }
    return vk;
}

// Keys of the numeric keypad (VK_NUMPAD0 to VK_DIVIDE). They type the same characters in every
// layout, so a word typed with them reads the same in any other: the main-block key of a
// character is what says which layout it was typed in.
bool is_keypad_key(std::uint32_t vk) { return vk >= 0x60 && vk <= 0x6F; }

constexpr std::uint8_t vk_none = 0xFF;  // no key; the row after a dead key's row

// Bounds on the ways to type one character: real layouts have two or three at most, and dead-key
// chains of two or three keys; a hostile table must not make them grow without end.
constexpr std::size_t max_ways = 8;
constexpr int max_dead_chain = 4;
// Keys looked at for one character, and dead-key entries followed for one character: a real
// layout has a few keys per character; a hostile one with thousands would otherwise make each
// lookup cost the square (or, through the chains, a power) of its size.
constexpr std::size_t max_key_candidates = 16;
constexpr std::size_t max_entries_followed = 64;

}  // namespace

layout_input_source::layout_input_source(hkl_t hkl, loaded_layout layout)
    : tables_(std::move(layout.tables)),
      module_(std::move(layout.module)),
      language_(std::move(layout.language)),
      hkl_(hkl),
      loaded_(tables_ != nullptr) {}

bool layout_input_source::is_loaded() const { return loaded_ && hkl_ != 0; }
bool layout_input_source::reserved_query() const { return false; }
hkl_t layout_input_source::hkl() const { return hkl_; }
std::string layout_input_source::language() const { return language_; }

std::optional<layout_input_source::key_entry> layout_input_source::find_key_entry(KeyStroke key) const {
    if (!tables_) return std::nullopt;
    for (const auto& table : tables_->char_tables) {
        const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                      [&](const char_table::row& r) { return r.virtual_key == key.code; });
        if (row == table.rows.end()) continue;

        std::uint32_t bits = key.shift_state;
        if ((row->attributes & caplok) != 0 && (key.flags & keystroke_caps_lock) != 0) bits ^= kbd_shift;
        const std::size_t column = bits < tables_->mod_numbers.size() ? tables_->mod_numbers[bits] : shift_invalid;
        // A narrower table may hold the key without this modifier's column; a later, wider one
        // holds the same key again with it.
        if (column >= table.columns) continue;
        return key_entry{&table, static_cast<std::size_t>(row - table.rows.begin()), column};
    }
    return std::nullopt;
}

std::optional<char16_t> layout_input_source::char_for_key(KeyStroke key) const {
    const auto entry = find_key_entry(key);
    if (!entry) return std::nullopt;
    return char_of(*entry);
}

std::optional<char16_t> layout_input_source::char_of(const key_entry& entry) const {
    const char_table& table = *entry.table;
    char16_t c = table.at(entry.row, entry.column);
    if (c == wch_dead) {
        // The dead key's own character is in the same column of the row that follows.
        if (entry.row + 1 >= table.rows.size()) return std::nullopt;
        c = table.at(entry.row + 1, entry.column);
    }
    // WCH_NONE: the key types nothing with these modifiers; a ligature is several characters.
    if (is_marker(c)) return std::nullopt;
    return static_cast<char16_t>(c);
}

std::vector<KeyStroke> layout_input_source::keys_typing(char16_t c, key_preference preference) const {
    struct candidate {
        KeyStroke key;
        bool dead;
        bool round_trips;  // its scan code reads back as the same key
        bool keypad;
        std::size_t order;
    };
    std::vector<candidate> found;
    if (!tables_) return {};
    std::size_t order = 0;
    const auto full = [&] { return found.size() == max_key_candidates; };
    for (const auto& table : tables_->char_tables) {
        for (std::size_t r = 0; r < table.rows.size() && !full(); ++r) {
            for (std::size_t i = 0; i < table.columns && !full(); ++i, ++order) {
                const char16_t unit = table.at(r, i);
                if (is_marker(unit) || !same_char(unit, c)) continue;

                // A dead key's own character sits under the dead key's row: that key types it.
                const bool dead = r > 0 && table.at(r - 1, i) == wch_dead;
                const std::uint8_t vk = table.rows[dead ? r - 1 : r].virtual_key;
                if (vk == vk_none) continue;  // no key to press
                if (preference == key_preference::dead_only && !dead) continue;

                std::uint32_t bits = 0;
                if (tables_->has_modifiers) {
                    const auto& numbers = tables_->mod_numbers;
                    const auto smallest = std::find(numbers.begin(), numbers.end(), i);
                    // No modifier combination reaches this column: nobody can type from it.
                    if (smallest == numbers.end()) continue;
                    bits = static_cast<std::uint32_t>(smallest - numbers.begin());
                }
                const KeyStroke key{vk, bits, 0};
                // An earlier table may hold the same key with this column: then the key types
                // that table's character, not this one.
                if (tables_->has_modifiers && char_for_key(key) != c) continue;
                // A key without a scan code cannot be pressed, nor its word carried to another
                // layout.
                const auto scan_key = scan_key_for_key(key);
                if (!scan_key) continue;
                const auto back = key_for_scan_key(*scan_key);
                found.push_back({key, dead, back && back->code == vk, is_keypad_key(vk), order});
            }
        }
    }
    const auto rank = [&](const candidate& k) {
        const bool unwanted_kind = preference == key_preference::ordinary_first ? k.dead : !k.dead;
        return std::make_tuple(!k.round_trips, k.keypad, unwanted_kind, k.order);
    };
    std::sort(found.begin(), found.end(), [&](const candidate& a, const candidate& b) { return rank(a) < rank(b); });
    std::vector<KeyStroke> keys;
    keys.reserve(found.size());
    for (const auto& k : found) {
        if (std::find(keys.begin(), keys.end(), k.key) == keys.end()) keys.push_back(k.key);
    }
    return keys;
}

std::optional<KeyStroke> layout_input_source::key_for_char(char16_t c) const {
    const auto keys = keys_typing(c, key_preference::ordinary_first);
    if (keys.empty()) return std::nullopt;
    return keys.front();
}

void layout_input_source::dead_ways(char16_t accent, int depth, std::size_t& budget, std::vector<key_strokes>& ways) const {
    for (const auto& key : keys_typing(accent, key_preference::dead_only)) {
        if (ways.size() == max_ways) return;
        ways.push_back({key});
    }
    if (depth == 0) return;
    for (const auto& entry : tables_->dead_keys) {
        if ((entry.flags & dkf_dead) == 0 || !same_char(entry.composed, accent)) continue;
        if (budget == 0) return;
        --budget;
        std::vector<key_strokes> firsts;
        dead_ways(static_cast<char16_t>(entry.accent), depth - 1, budget, firsts);
        const auto seconds = keys_typing(static_cast<char16_t>(entry.base), key_preference::dead_first);
        for (const auto& first : firsts) {
            for (const auto& second : seconds) {
                if (ways.size() == max_ways) return;
                key_strokes way = first;
                way.push_back(second);
                ways.push_back(std::move(way));
            }
        }
    }
}

std::vector<key_strokes> layout_input_source::ways_to_type(char16_t c) const {
    std::vector<key_strokes> ways;
    if (!tables_) return ways;
    const auto add = [&](key_strokes way) {
        if (ways.size() < max_ways && std::find(ways.begin(), ways.end(), way) == ways.end()) ways.push_back(std::move(way));
    };
    // Dead key then base, for the entries that compose `c` from the accent alone (accent and
    // space give the accent) or from a real base.
    std::size_t budget = max_entries_followed;
    const auto add_compositions = [&](bool accent_alone) {
        for (const auto& entry : tables_->dead_keys) {
            if ((entry.flags & dkf_dead) != 0 || !same_char(entry.composed, c)) continue;
            if ((entry.composed == entry.accent) != accent_alone) continue;
            if (budget == 0 || ways.size() == max_ways) return;
            --budget;
            std::vector<key_strokes> accents;
            dead_ways(static_cast<char16_t>(entry.accent), max_dead_chain, budget, accents);
            const auto bases = keys_typing(static_cast<char16_t>(entry.base), key_preference::ordinary_first);
            for (const auto& accent : accents) {
                for (const auto& base : bases) {
                    key_strokes way = accent;
                    way.push_back(base);
                    add(std::move(way));
                }
            }
        }
    };
    const auto keys = keys_typing(c, key_preference::ordinary_first);
    // A character some dead-key entry composes is typed as dead key and base, even where a key
    // types it directly, so the result reads back through text_for_keys. The accent goes through
    // a dead key only: an ordinary key with the same character composes nothing.
    add_compositions(false);
    // The accent itself: an ordinary key that types it beats dead key and space (the Q key's ";"
    // beside a tonos dead key carrying ";"), and dead key and space beat the dead key alone, which
    // would compose with whatever follows.
    for (const auto& key : keys) {
        if (!is_dead_key(key)) add({key});
    }
    add_compositions(true);
    for (const auto& key : keys) {
        if (is_dead_key(key)) add({key});
    }
    return ways;
}

std::optional<KeyStroke> layout_input_source::scan_key_for_char(char16_t c) const {
    const auto key = key_for_char(c);
    return key ? scan_key_for_key(*key) : std::nullopt;
}

std::optional<char16_t> layout_input_source::char_for_scan_key(KeyStroke scan_key) const {
    const auto key = key_for_scan_key(scan_key);
    return key ? char_for_key(*key) : std::nullopt;
}

const dead_key_entry* layout_input_source::composition(char16_t accent, char16_t base) const {
    for (const auto& entry : tables_->dead_keys) {
        if (same_char(entry.accent, accent) && same_char(entry.base, base)) return &entry;
    }
    return nullptr;
}

std::optional<char16_t> layout_input_source::compose_pair(char16_t accent, char16_t base) const {
    const dead_key_entry* entry = composition(accent, base);
    if (!entry) return std::nullopt;
    return entry->composed;
}

bool layout_input_source::type_key(std::u16string& text, KeyStroke key, bool& dead) const {
    // One lookup for the character and for whether the key is dead: this runs on every keystroke.
    const auto entry = find_key_entry(key);
    if (!entry) return false;
    auto c = char_of(*entry);
    if (!c) return false;
    const bool dead_key = entry->table->at(entry->row, entry->column) == wch_dead;
    // Only a dead key waits for the next key: after an ordinary key that happens to type an
    // accent (the Q key's ";" beside the Greek tonos key's ";") nothing composes, as on a real
    // keyboard.
    if (dead && !text.empty()) {
        if (const dead_key_entry* composed = composition(text.back(), *c)) {
            text.pop_back();
            text.push_back(static_cast<char16_t>(composed->composed));
            // A chain of dead keys: the composition waits for the next key in turn.
            dead = (composed->flags & dkf_dead) != 0;
            return true;
        }
    }
    text.push_back(*c);
    dead = dead_key;
    return true;
}

std::u16string layout_input_source::text_for_keys(const key_strokes& keys) const {
    std::u16string text;
    if (!tables_) return text;
    text.reserve(keys.size());
    bool dead = false;
    for (const auto& key : keys) {
        if (!type_key(text, key, dead)) return {};
    }
    return text;
}

std::u16string layout_input_source::text_for_scan_keys(const key_strokes& scan_keys) const {
    std::u16string text;
    text.reserve(scan_keys.size());
    render_scan_keys(scan_keys, text);
    return text;
}

void layout_input_source::render_scan_keys(const key_strokes& scan_keys, std::u16string& out) const {
    out.clear();
    if (!tables_) return;
    bool dead = false;
    for (const auto& scan_key : scan_keys) {
        const auto key = key_for_scan_key(scan_key);
        if (!key || !type_key(out, *key, dead)) {
            out.clear();
            return;
        }
    }
}

key_strokes layout_input_source::keys_for_text(const std::u16string& text) const {
    key_strokes keys;
    if (!tables_) return keys;
    keys.reserve(text.size());
    for (const char16_t c : text) {
        const auto ways = ways_to_type(c);
        if (ways.empty()) return {};
        keys.insert(keys.end(), ways.front().begin(), ways.front().end());
    }
    return keys;
}

key_strokes layout_input_source::scan_keys_for_text(const std::u16string& text) const {
    key_strokes keys = keys_for_text(text);
    for (auto& key : keys) {
        const auto scan_key = scan_key_for_key(key);
        if (!scan_key) return {};
        key = *scan_key;
    }
    return keys;
}

std::vector<key_strokes> layout_input_source::scan_key_choices(char16_t c) const {
    std::vector<key_strokes> choices;
    for (auto& way : ways_to_type(c)) {
        bool all = true;
        for (auto& key : way) {
            const auto scan_key = scan_key_for_key(key);
            if (!scan_key) {
                all = false;
                break;
            }
            key = *scan_key;
        }
        if (all) choices.push_back(std::move(way));
    }
    return choices;
}

std::optional<char16_t> layout_input_source::compose(const std::vector<char16_t>& chars) const {
    if (!tables_) return std::nullopt;
    if (chars.size() == 1) return chars.front();
    if (chars.size() == 2) {
        if (const auto composed = compose_pair(chars[0], chars[1])) return static_cast<char16_t>(*composed);
    }
    return std::nullopt;
}

const dead_key_entry* layout_input_source::composing_entry(char16_t c) const {
    for (const auto& entry : tables_->dead_keys) {
        if ((entry.flags & dkf_dead) == 0 && same_char(entry.composed, c)) return &entry;
    }
    return nullptr;
}

std::vector<char16_t> layout_input_source::decompose(char16_t c) const {
    if (!tables_) return {};
    if (const dead_key_entry* entry = composing_entry(c)) {
        return {static_cast<char16_t>(entry->accent), static_cast<char16_t>(entry->base)};
    }
    return {c};
}

bool layout_input_source::is_dead_key(KeyStroke key) const {
    // Dead is what char_for_key would read as a dead key: the same modifier columns, Caps Lock
    // and table order, so the two never disagree about a key.
    const auto entry = find_key_entry(key);
    return entry && entry->table->at(entry->row, entry->column) == wch_dead;
}

bool layout_input_source::is_dead_char(char16_t c) const {
    if (!tables_) return false;
    const auto& chars = tables_->dead_chars;
    const auto found = std::lower_bound(chars.begin(), chars.end(), c,
                                        [](char16_t unit, char16_t value) {
                                            return static_cast<std::uint32_t>(unit) < static_cast<std::uint32_t>(value);
                                        });
    return found != chars.end() && same_char(*found, c);
}

key_strokes layout_input_source::translate_keys(const key_strokes& keys, const input_source* from) const {
    if (!tables_) return {};
    if (from == nullptr || from->hkl() == hkl_) return keys;
    key_strokes translated;
    translated.reserve(keys.size());
    for (const auto& key : keys) {
        std::optional<KeyStroke> here;
        if (const auto scan_key = from->scan_key_for_key(key)) here = key_for_scan_key(*scan_key);
        translated.push_back(here ? *here : key);
    }
    return translated;
}

std::u16string layout_input_source::translate_text(const std::u16string& text, const input_source* from) const {
    if (!tables_) return {};
    if (from == nullptr) return text;
    key_strokes keys;
    keys.reserve(text.size());
    const auto types_here = [&](const key_strokes& scan_keys) {
        return std::all_of(scan_keys.begin(), scan_keys.end(), [&](const KeyStroke& scan_key) {
            const auto key = key_for_scan_key(scan_key);
            return key && char_for_key(*key);
        });
    };
    for (const char16_t c : text) {
        const auto choices = from->scan_key_choices(c);
        if (choices.empty()) return {};
        // The first way whose keys all type something here: a character that the source types
        // with AltGr and with another key too goes through the other key when this layout has
        // no AltGr. If no way does, the first one empties the text below.
        const auto chosen = std::find_if(choices.begin(), choices.end(), types_here);
        for (const auto& scan_key : chosen != choices.end() ? *chosen : choices.front()) {
            const auto key = key_for_scan_key(scan_key);
            if (!key) return {};
            keys.push_back(*key);
        }
    }
    return text_for_keys(keys);
}

std::optional<KeyStroke> layout_input_source::scan_key_for_key(KeyStroke key) const {
    if (!tables_) return std::nullopt;
    const auto& scan_to_vk = tables_->scan_to_vk;
    for (std::size_t s = 0; s < scan_to_vk.size(); ++s) {
        if ((scan_to_vk[s] & 0xFFu) == key.code) return KeyStroke{static_cast<std::uint32_t>(s), key.shift_state, key.flags};
    }
    // A keypad digit is the navigation key its scan code names, read without the navigation
    // flag; the scan code types the digit only without that flag, so it is cleared.
    for (std::size_t s = 0; s < scan_to_vk.size(); ++s) {
        if ((scan_to_vk[s] & kbd_numpad_mark) != 0 && keypad_key(scan_to_vk[s], 0) == key.code) {
            return KeyStroke{static_cast<std::uint32_t>(s), key.shift_state, key.flags & ~keystroke_keypad_navigation};
        }
    }
    // The E0/E1 prefix does not survive: the scan code alone names the key.
    for (const auto* list : {&tables_->scan_to_vk_e0, &tables_->scan_to_vk_e1}) {
        for (const auto& entry : *list) {
            if ((entry.virtual_key & 0xFFu) == key.code) return KeyStroke{entry.scan_code, key.shift_state, key.flags};
        }
    }
    return std::nullopt;
}

std::optional<KeyStroke> layout_input_source::key_for_scan_key(KeyStroke scan_key) const {
    if (!tables_) return std::nullopt;
    std::optional<std::uint16_t> entry;
    if (scan_key.code < tables_->scan_to_vk.size()) {
        entry = tables_->scan_to_vk[scan_key.code];
    } else {
        for (const auto* list : {&tables_->scan_to_vk_e0, &tables_->scan_to_vk_e1}) {
            const auto found = std::find_if(list->begin(), list->end(),
                                            [&](const scan_code_entry& e) { return e.scan_code == scan_key.code; });
            if (found != list->end()) {
                entry = found->virtual_key;
                break;
            }
        }
    }
    if (!entry) return std::nullopt;
    return KeyStroke{keypad_key(*entry, scan_key.flags), scan_key.shift_state, scan_key.flags};
}

}  // namespace libkeyboard
