#include "libkeyboard/layout_input_source.h"

#include <algorithm>
#include <array>
#include <utility>

namespace libkeyboard {
namespace {

// Characters are UTF-16 units in the tables; a wchar_t outside that range (UTF-32 builds) is
// simply never found.
bool same_char(char16_t unit, wchar_t c) { return static_cast<std::uint32_t>(unit) == static_cast<std::uint32_t>(c); }

// The table values that stand for no character at all.
bool is_marker(char16_t unit) { return unit == wch_none || unit == wch_dead || unit == wch_lgtr; }

// Without bit 0 of the flags a keypad key is a digit key, whatever Num Lock says.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 11> keypad_digits{{
    {0x2D, 0x60},  // VK_INSERT -> VK_NUMPAD0
    {0x23, 0x61},  // VK_END -> VK_NUMPAD1
    {0x28, 0x62},  // VK_DOWN -> VK_NUMPAD2
    {0x22, 0x63},  // VK_NEXT -> VK_NUMPAD3
    {0x25, 0x64},  // VK_LEFT -> VK_NUMPAD4
    {0x0C, 0x65},  // VK_CLEAR -> VK_NUMPAD5
    {0x27, 0x66},  // VK_RIGHT -> VK_NUMPAD6
    {0x24, 0x67},  // VK_HOME -> VK_NUMPAD7
    {0x26, 0x68},  // VK_UP -> VK_NUMPAD8
    {0x21, 0x69},  // VK_PRIOR -> VK_NUMPAD9
    {0x2E, 0x6E},  // VK_DELETE -> VK_DECIMAL
}};

std::uint8_t keypad_key(std::uint16_t scan_entry, std::uint32_t flags) {
    const auto vk = static_cast<std::uint8_t>(scan_entry & 0xFFu);
    if ((scan_entry & kbd_numpad_mark) == 0 || (flags & keystroke_keypad_navigation) != 0) return vk;
    for (const auto& [navigation, digit] : keypad_digits) {
        if (navigation == vk) return digit;
    }
    return vk;
}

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

std::optional<wchar_t> layout_input_source::char_for_key(KeyStroke key) const {
    const auto entry = find_key_entry(key);
    if (!entry) return std::nullopt;
    const char_table& table = *entry->table;
    char16_t c = table.at(entry->row, entry->column);
    if (c == wch_dead) {
        // The dead key's own character is in the same column of the row that follows.
        if (entry->row + 1 >= table.rows.size()) return std::nullopt;
        c = table.at(entry->row + 1, entry->column);
    }
    // WCH_NONE: the key types nothing with these modifiers; a ligature is several characters.
    if (is_marker(c)) return std::nullopt;
    return static_cast<wchar_t>(c);
}

std::optional<KeyStroke> layout_input_source::key_for_char(wchar_t c) const {
    if (!tables_) return std::nullopt;
    for (const auto& table : tables_->char_tables) {
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            for (std::size_t i = 0; i < table.columns; ++i) {
                const char16_t unit = table.at(r, i);
                if (is_marker(unit) || !same_char(unit, c)) continue;

                std::uint32_t bits = 0;
                const auto& numbers = tables_->mod_numbers;
                const auto smallest = std::find(numbers.begin(), numbers.end(), i);
                if (smallest != numbers.end()) bits = static_cast<std::uint32_t>(smallest - numbers.begin());

                // A dead key's own character sits under the dead key's row: that key types it.
                const bool dead_key_char = r > 0 && table.at(r - 1, i) == wch_dead;
                const std::uint8_t vk = table.rows[dead_key_char ? r - 1 : r].virtual_key;
                return KeyStroke{vk, bits, 0};
            }
        }
    }
    return std::nullopt;
}

std::optional<KeyStroke> layout_input_source::scan_key_for_char(wchar_t c) const {
    const auto key = key_for_char(c);
    return key ? scan_key_for_key(*key) : std::nullopt;
}

std::optional<wchar_t> layout_input_source::char_for_scan_key(KeyStroke scan_key) const {
    const auto key = key_for_scan_key(scan_key);
    return key ? char_for_key(*key) : std::nullopt;
}

std::optional<char16_t> layout_input_source::compose_pair(wchar_t accent, wchar_t base) const {
    for (const auto& entry : tables_->dead_keys) {
        if (same_char(entry.accent, accent) && same_char(entry.base, base)) return entry.composed;
    }
    return std::nullopt;
}

bool layout_input_source::type_key(std::wstring& text, KeyStroke key) const {
    auto c = char_for_key(key);
    if (!c) return false;
    // Whatever came before composes with this character when the dead-key table says so, whether
    // or not it was typed with a dead key.
    if (!text.empty()) {
        if (const auto composed = compose_pair(text.back(), *c)) {
            text.pop_back();
            c = static_cast<wchar_t>(*composed);
        }
    }
    text.push_back(*c);
    return true;
}

std::wstring layout_input_source::text_for_keys(const key_strokes& keys) const {
    std::wstring text;
    if (!tables_) return text;
    text.reserve(keys.size());
    for (const auto& key : keys) {
        if (!type_key(text, key)) return {};
    }
    return text;
}

std::wstring layout_input_source::text_for_scan_keys(const key_strokes& scan_keys) const {
    std::wstring text;
    text.reserve(scan_keys.size());
    render_scan_keys(scan_keys, text);
    return text;
}

void layout_input_source::render_scan_keys(const key_strokes& scan_keys, std::wstring& out) const {
    out.clear();
    if (!tables_) return;
    for (const auto& scan_key : scan_keys) {
        const auto key = key_for_scan_key(scan_key);
        if (!key || !type_key(out, *key)) {
            out.clear();
            return;
        }
    }
}

key_strokes layout_input_source::keys_for_text(const std::wstring& text) const {
    key_strokes keys;
    if (!tables_) return keys;
    keys.reserve(text.size());
    const auto type = [&](wchar_t c) {
        const auto key = key_for_char(c);
        if (key) keys.push_back(*key);
        return key.has_value();
    };
    for (const wchar_t c : text) {
        // A character some dead-key entry composes is typed as dead key and base, even where a
        // key types it directly, so the result reads back through text_for_keys.
        const dead_key_entry* entry = composing_entry(c);
        const bool typed = entry ? type(static_cast<wchar_t>(entry->accent)) && type(static_cast<wchar_t>(entry->base))
                                 : type(c);
        if (!typed) return {};
    }
    return keys;
}

key_strokes layout_input_source::scan_keys_for_text(const std::wstring& text) const {
    key_strokes keys = keys_for_text(text);
    for (auto& key : keys) {
        const auto scan_key = scan_key_for_key(key);
        if (!scan_key) return {};
        key = *scan_key;
    }
    return keys;
}

std::optional<wchar_t> layout_input_source::compose(const std::vector<wchar_t>& chars) const {
    if (!tables_) return std::nullopt;
    if (chars.size() == 1) return chars.front();
    if (chars.size() == 2) {
        if (const auto composed = compose_pair(chars[0], chars[1])) return static_cast<wchar_t>(*composed);
    }
    return std::nullopt;
}

const dead_key_entry* layout_input_source::composing_entry(wchar_t c) const {
    for (const auto& entry : tables_->dead_keys) {
        if (same_char(entry.composed, c)) return &entry;
    }
    return nullptr;
}

std::vector<wchar_t> layout_input_source::decompose(wchar_t c) const {
    if (!tables_) return {};
    if (const dead_key_entry* entry = composing_entry(c)) {
        return {static_cast<wchar_t>(entry->accent), static_cast<wchar_t>(entry->base)};
    }
    return {c};
}

bool layout_input_source::is_dead_key(KeyStroke key) const {
    // Dead is what char_for_key would read as a dead key: the same modifier columns, Caps Lock
    // and table order, so the two never disagree about a key.
    const auto entry = find_key_entry(key);
    return entry && entry->table->at(entry->row, entry->column) == wch_dead;
}

bool layout_input_source::is_dead_char(wchar_t c) const {
    if (!tables_) return false;
    const auto& chars = tables_->dead_chars;
    const auto found = std::lower_bound(chars.begin(), chars.end(), c,
                                        [](char16_t unit, wchar_t value) {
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

std::wstring layout_input_source::translate_text(const std::wstring& text, const input_source* from) const {
    if (!tables_) return {};
    if (from == nullptr) return text;
    return text_for_scan_keys(from->scan_keys_for_text(text));
}

std::optional<KeyStroke> layout_input_source::scan_key_for_key(KeyStroke key) const {
    if (!tables_) return std::nullopt;
    const auto& scan_to_vk = tables_->scan_to_vk;
    for (std::size_t s = 0; s < scan_to_vk.size(); ++s) {
        if ((scan_to_vk[s] & 0xFFu) == key.code) return KeyStroke{static_cast<std::uint32_t>(s), key.shift_state, key.flags};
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
