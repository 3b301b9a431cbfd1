#include "kbd_command.h"

#include "libkeyboard/input_source.h"
#include "libkeyboard/kbd_tables_decoder.h"
#include "libkeyboard/known_layouts.h"
#include "libkeyboard/layout_dll_file.h"
#include "libkeyboard/layout_error.h"
#include "libkeyboard/layout_tables.h"
#include "util/text_conversion.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora_tool {

const char* const kbd_usage =
    "usage: velmora kbd dump FILE.dll\n"
    "       velmora kbd translate --from FILE.dll --to FILE.dll TEXT\n"
    "\n"
    "  dump       every key of the layout: virtual key, scan code, the character of each\n"
    "             modifier column, and the dead-key compositions\n"
    "  translate  the text that the keys typing TEXT in the --from layout type in the --to layout\n";

namespace {

using namespace libkeyboard;

// The layouts of our layout table with a handle of their own (every one but the test fixtures)
// load as Windows names them by their files. A file of another name still loads; it only gets a
// made-up handle and no language.
const layout_row* known_layout(const std::string& file) {
    const layout_row* row = layout_of_file(file);
    return row != nullptr && row->hkl != 0 ? row : nullptr;
}

// Two files of unknown layouts must still count as different layouts, or translating between
// them would be the identity.
input_source_ptr load_layout(const std::string& path, hkl_t unknown_hkl) {
    std::string name = std::filesystem::path(path).filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (const layout_row* known = known_layout(name)) {
        return load_input_source_file(path, known->hkl, std::string(known->language));
    }
    return load_input_source_file(path, unknown_hkl, "");
}

// A character as the dump shows it: itself when printable, else its code point.
std::string shown(char16_t c) {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF)) {
        return fmt::format("U+{:04X}", static_cast<unsigned>(c));
    }
    if (c == u' ') return "SPACE";
    return sysutil::to_utf8(std::u16string(1, static_cast<char16_t>(c)));
}

std::string modifier_name(unsigned bits) {
    if (bits == 0) return "base";
    std::string name;
    const bool altgr = (bits & (kbd_ctrl | kbd_alt)) == (kbd_ctrl | kbd_alt);
    if (bits & kbd_shift) name += "shift+";
    if (altgr) {
        name += "altgr+";
    } else {
        if (bits & kbd_ctrl) name += "ctrl+";
        if (bits & kbd_alt) name += "alt+";
    }
    name.pop_back();
    return name;
}

// The modifier combination each column stands for: the smallest bits whose ModNumber is the column.
std::vector<std::string> column_names(const layout_tables& tables, std::size_t columns) {
    std::vector<std::string> names(columns);
    for (std::size_t column = 0; column < columns; ++column) {
        names[column] = fmt::format("col{}", column);
        for (std::size_t bits = 0; bits < tables.mod_numbers.size(); ++bits) {
            if (tables.mod_numbers[bits] == column) {
                names[column] = modifier_name(static_cast<unsigned>(bits));
                break;
            }
        }
    }
    return names;
}

// The scan code that sends a key, as Windows writes it: 0x35 for a plain key, 0xE035 for one sent
// with the E0 prefix (the keypad's / beside the main-block /), 0xE11D for E1. A keypad digit is
// sent by the scan code of its navigation key.
std::string scan_code_text(const layout_tables& tables, std::uint8_t vk) {
    for (std::size_t s = 0; s < tables.scan_to_vk.size(); ++s) {
        if ((tables.scan_to_vk[s] & 0xFFu) == vk) return fmt::format("0x{:02X}", s);
    }
    for (std::size_t s = 0; s < tables.scan_to_vk.size(); ++s) {
        const std::uint16_t entry = tables.scan_to_vk[s];
        if ((entry & kbd_numpad_mark) == 0) continue;
        for (const auto& [navigation, digit] : keypad_digit_keys) {
            if ((entry & 0xFFu) == navigation && digit == vk) return fmt::format("0x{:02X}", s);
        }
    }
    for (const auto& [list, prefix] : {std::pair{&tables.scan_to_vk_e0, 0xE000u}, std::pair{&tables.scan_to_vk_e1, 0xE100u}}) {
        for (const auto& entry : *list) {
            if ((entry.virtual_key & 0xFFu) == vk) return fmt::format("0x{:04X}", prefix | entry.scan_code);
        }
    }
    return "----";
}

void dump(const std::string& path, const layout_dll& dll, std::ostream& out) {
    const pointer_width width = detect_pointer_width(dll.image, dll.kbd_tables);
    const layout_tables tables = decode_kbd_tables(dll.image, dll.kbd_tables, width);
    const input_source_ptr source = load_layout(path, 0x0000F001);

    out << "file: " << path << '\n';
    out << "pointers: " << (width == pointer_width::bits64 ? "64-bit (WOW64 form)" : "32-bit") << '\n';
    if (!source->language().empty()) out << "language: " << source->language() << '\n';

    std::size_t widest = 0;
    for (const auto& table : tables.char_tables) widest = std::max<std::size_t>(widest, table.columns);
    const auto names = column_names(tables, widest);
    out << "columns:";
    for (std::size_t column = 0; column < names.size(); ++column) out << ' ' << column << '=' << names[column];
    out << '\n';

    out << "keys: vk scan caps | characters by column (- none, ~ dead key)\n";
    for (const auto& table : tables.char_tables) {
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            const auto& key = table.rows[row];
            if (key.virtual_key == 0xFF) continue;  // a dead key's own characters, shown with it
            out << fmt::format("  vk 0x{:02X} scan {} {} |", key.virtual_key, scan_code_text(tables, key.virtual_key),
                               (key.attributes & caplok) ? "caps" : "    ");
            for (std::size_t column = 0; column < table.columns; ++column) {
                const char16_t c = table.at(row, column);
                if (c == wch_none) {
                    out << " -";
                } else if (c == wch_dead && row + 1 < table.rows.size()) {
                    out << " ~" << shown(table.at(row + 1, column));
                } else {
                    out << ' ' << shown(c);
                }
            }
            out << '\n';
        }
    }

    out << "dead keys: " << tables.dead_keys.size() << " compositions\n";
    for (const auto& entry : tables.dead_keys) {
        out << "  " << shown(entry.accent) << " + " << shown(entry.base) << " = " << shown(entry.composed) << '\n';
    }
}

int run_translate(const kbd_options& options, std::ostream& out, std::ostream& err) {
    const input_source_ptr from = load_layout(options.from, 0x0000F001);
    const input_source_ptr to = load_layout(options.to, 0x0000F002);
    const std::u16string wide = sysutil::from_utf8(options.text);
    const std::u16string translated = to->translate_text(wide, from.get());
    if (translated.empty() && !wide.empty()) {
        // Name the layout that lacks a character: the --to layout when the --from layout types
        // the whole text.
        const bool from_types_it = !from->scan_keys_for_text(wide).empty();
        err << "velmora: the " << (from_types_it ? "--to" : "--from") << " layout cannot type that text\n";
        return 1;
    }
    out << sysutil::to_utf8(translated) << '\n';
    return 0;
}

}  // namespace

int run_kbd(const kbd_options& options, std::ostream& out, std::ostream& err) {
    try {
        if (options.action == kbd_action::translate) return run_translate(options, out, err);
        dump(options.layout, map_layout_dll_file(options.layout), out);
        return 0;
    } catch (const layout_error& e) {
        err << "velmora: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace velmora_tool
