#pragma once
// The character map of a layout, answered from tables decoded out of its DLL.

#include "libkeyboard/input_source.h"
#include "libkeyboard/layout_loading.h"
#include "libkeyboard/layout_tables.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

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

    std::optional<KeyStroke> key_for_char(wchar_t c) const override;
    std::optional<KeyStroke> scan_key_for_char(wchar_t c) const override;
    std::optional<wchar_t> char_for_scan_key(KeyStroke scan_key) const override;
    std::optional<wchar_t> char_for_key(KeyStroke key) const override;
    std::wstring text_for_scan_keys(const key_strokes& scan_keys) const override;
    void render_scan_keys(const key_strokes& scan_keys, std::wstring& out) const override;
    std::wstring text_for_keys(const key_strokes& keys) const override;
    key_strokes keys_for_text(const std::wstring& text) const override;
    key_strokes scan_keys_for_text(const std::wstring& text) const override;
    // The empty sequence composes nothing: there is no character to give back.
    std::optional<wchar_t> compose(const std::vector<wchar_t>& chars) const override;
    std::vector<wchar_t> decompose(wchar_t c) const override;
    bool is_dead_key(KeyStroke key) const override;
    bool is_dead_char(wchar_t c) const override;
    key_strokes translate_keys(const key_strokes& keys, const input_source* from) const override;
    std::wstring translate_text(const std::wstring& text, const input_source* from) const override;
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

    std::optional<key_entry> find_key_entry(KeyStroke key) const;
    std::optional<char16_t> compose_pair(wchar_t accent, wchar_t base) const;
    // The first dead-key entry that composes `c`, or null.
    const dead_key_entry* composing_entry(wchar_t c) const;
    // Appends what `key` types to `text`, composed with the character before it; false when the
    // key types nothing.
    bool type_key(std::wstring& text, KeyStroke key) const;

    std::unique_ptr<const layout_tables> tables_;
    std::shared_ptr<const void> module_;
    std::string language_;
    hkl_t hkl_;
    bool loaded_;
};

}  // namespace libkeyboard
