#pragma once
// Test helpers for the layout character maps: where the fixture layout DLLs are, and a builder of
// small KBDTABLES images in either pointer width for cases no fixture DLL shows.

#include "libkeyboard/image_view.h"
#include "libkeyboard/input_source.h"
#include "libkeyboard/layout_dll_file.h"
#include "libkeyboard/layout_system.h"
#include "libkeyboard/layout_tables.h"
#include "libkeyboard/pointer_width.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace layout_fixtures {

using libkeyboard::pointer_width;

inline constexpr pointer_width both_widths[] = {pointer_width::bits32, pointer_width::bits64};

// Virtual keys the fixtures and the synthetic layouts use.
inline constexpr std::uint8_t vk_oem_7 = 0xDE;
inline constexpr std::uint8_t vk_home = 0x24;
inline constexpr std::uint8_t vk_numpad7 = 0x67;

inline const char* width_name(pointer_width width) { return width == pointer_width::bits64 ? "ptr64" : "ptr32"; }

// Names the instances of a test parameterized over the pointer width.
inline std::string width_test_name(const ::testing::TestParamInfo<pointer_width>& param) {
    return width_name(param.param);
}

// The folder of the fixture DLLs of one width: 32-bit-pointer DLLs at the top, the WOW64 form in wow64/.
inline std::filesystem::path fixture_folder(pointer_width width) {
    std::filesystem::path folder(VELMORA_TEST_LAYOUTS);
    return width == pointer_width::bits64 ? folder / "wow64" : folder;
}

inline std::filesystem::path fixture_path(const std::string& file, pointer_width width) {
    return fixture_folder(width) / file;
}

inline std::vector<std::byte> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

// The fixture layout `file` read with its own width, as the layout `hkl`.
inline libkeyboard::input_source_ptr fixture_source(const std::string& file, pointer_width width,
                                                    libkeyboard::hkl_t hkl, std::string language = "xx") {
    return libkeyboard::load_input_source_file(fixture_path(file, width), hkl, std::move(language), width);
}

// A fingerprint of a source's answers: every key code with no modifier, Shift, Ctrl and AltGr
// (Caps Lock on every other pair of codes), whether it is dead, the key of every scan code, and
// `text` typed and read back. Two sources that answer alike give the same string.
inline std::u16string answers_of(const libkeyboard::input_source& keys, const std::u16string& text) {
    std::u16string out;
    for (std::uint32_t code = 0; code < 0x100; ++code) {
        for (const std::uint32_t bits : {0u, libkeyboard::kbd_shift, libkeyboard::kbd_ctrl, libkeyboard::kbd_altgr}) {
            const auto c = keys.char_for_key({code, bits, code & libkeyboard::keystroke_caps_lock});
            out.push_back(c ? *c : u'#');
            out.push_back(keys.is_dead_key({code, bits, 0}) ? u'd' : u'-');
        }
        const auto key = keys.key_for_scan_key({code, 0, 0});
        out.push_back(key ? static_cast<char16_t>(key->code + 1) : u'#');
    }
    return out + keys.text_for_keys(keys.keys_for_text(text));
}

// ---- Synthetic tables -------------------------------------------------------------------------

struct synthetic_row {
    std::uint8_t virtual_key = 0;
    std::uint8_t attributes = 0;
    std::vector<char16_t> chars;  // as many as the table has columns
};

struct synthetic_table {
    std::uint8_t columns = 0;
    std::vector<synthetic_row> rows;
    std::optional<std::uint8_t> row_size;  // default: 2 + 2 * columns
};

struct synthetic_layout {
    // ModNumber[0..wMaxModBits]; nothing: no pCharModifiers at all.
    std::optional<std::vector<std::uint8_t>> mod_numbers = std::vector<std::uint8_t>{0, 1, 2, 3};
    std::vector<libkeyboard::modifier_bit> modifier_keys{{0x10, 1}, {0x11, 2}, {0x12, 4}};
    std::vector<synthetic_table> tables;
    std::vector<libkeyboard::dead_key_entry> dead_keys;
    std::vector<std::uint16_t> scan_to_vk;
    std::vector<libkeyboard::scan_code_entry> scan_to_vk_e0;
    std::vector<libkeyboard::scan_code_entry> scan_to_vk_e1;
};

// An image holding one KBDTABLES and what it points to, laid out as a layout DLL would have them.
struct synthetic_image {
    std::shared_ptr<std::vector<std::byte>> bytes;
    std::uint64_t base = 0;
    std::uint64_t tables = 0;

    libkeyboard::image_view view() const { return {base, *bytes}; }
    libkeyboard::layout_dll dll() const { return {bytes, view(), tables}; }
};

class image_writer {
public:
    explicit image_writer(std::uint64_t base) : base_(base) {}

    // Reserves `size` bytes aligned to 8 and returns their address.
    std::uint64_t reserve(std::size_t size) {
        while (bytes_.size() % 8 != 0) bytes_.push_back(std::byte{0});
        const std::uint64_t at = base_ + bytes_.size();
        bytes_.resize(bytes_.size() + size);
        return at;
    }
    void put(std::uint64_t va, std::uint64_t value, unsigned width) {
        for (unsigned i = 0; i < width; ++i) {
            bytes_.at(static_cast<std::size_t>(va - base_ + i)) = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
        }
    }
    void put_pointer(std::uint64_t va, std::uint64_t address, pointer_width width) {
        put(va, address, libkeyboard::pointer_size(width));
    }
    std::vector<std::byte> take() { return std::move(bytes_); }

private:
    std::uint64_t base_;
    std::vector<std::byte> bytes_;
};

inline synthetic_image build_image(const synthetic_layout& layout, pointer_width width,
                                   std::uint64_t base = 0x10000000) {
    const unsigned ps = libkeyboard::pointer_size(width);
    image_writer out(base);
    const std::uint64_t tables = out.reserve(16 * ps);

    if (layout.mod_numbers) {
        const std::uint64_t bits = out.reserve(2 * (layout.modifier_keys.size() + 1));
        for (std::size_t i = 0; i < layout.modifier_keys.size(); ++i) {
            out.put(bits + 2 * i, layout.modifier_keys[i].virtual_key, 1);
            out.put(bits + 2 * i + 1, layout.modifier_keys[i].bits, 1);
        }
        const std::uint64_t modifiers = out.reserve(ps + 2 + layout.mod_numbers->size());
        out.put_pointer(modifiers, bits, width);
        out.put(modifiers + ps, layout.mod_numbers->size() - 1, 2);
        for (std::size_t i = 0; i < layout.mod_numbers->size(); ++i) {
            out.put(modifiers + ps + 2 + i, (*layout.mod_numbers)[i], 1);
        }
        out.put_pointer(tables, modifiers, width);
    }

    const std::uint64_t list = out.reserve(2 * ps * (layout.tables.size() + 1));
    for (std::size_t t = 0; t < layout.tables.size(); ++t) {
        const auto& table = layout.tables[t];
        const std::uint8_t row_size = table.row_size.value_or(static_cast<std::uint8_t>(2 + 2 * table.columns));
        const std::uint64_t rows = out.reserve(std::size_t{row_size} * (table.rows.size() + 1));
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::uint64_t row = rows + r * row_size;
            out.put(row, table.rows[r].virtual_key, 1);
            out.put(row + 1, table.rows[r].attributes, 1);
            for (std::size_t c = 0; c < table.rows[r].chars.size() && 2 + 2 * c + 1 < row_size; ++c) {
                out.put(row + 2 + 2 * c, table.rows[r].chars[c], 2);
            }
        }
        const std::uint64_t entry = list + 2 * ps * t;
        out.put_pointer(entry, rows, width);
        out.put(entry + ps, table.columns, 1);
        out.put(entry + ps + 1, row_size, 1);
    }
    out.put_pointer(tables + ps, list, width);

    if (!layout.dead_keys.empty()) {
        const std::uint64_t dead = out.reserve(8 * (layout.dead_keys.size() + 1));
        for (std::size_t i = 0; i < layout.dead_keys.size(); ++i) {
            const auto& e = layout.dead_keys[i];
            out.put(dead + 8 * i, (std::uint32_t{e.accent} << 16) | e.base, 4);
            out.put(dead + 8 * i + 4, e.composed, 2);
            out.put(dead + 8 * i + 6, e.flags, 2);
        }
        out.put_pointer(tables + 2 * ps, dead, width);
    }

    if (!layout.scan_to_vk.empty()) {
        const std::uint64_t scan = out.reserve(2 * layout.scan_to_vk.size());
        for (std::size_t i = 0; i < layout.scan_to_vk.size(); ++i) out.put(scan + 2 * i, layout.scan_to_vk[i], 2);
        out.put_pointer(tables + 6 * ps, scan, width);
        out.put(tables + 7 * ps, layout.scan_to_vk.size(), 1);
    }
    const auto put_list = [&](const std::vector<libkeyboard::scan_code_entry>& entries, unsigned field) {
        if (entries.empty()) return;
        const std::uint64_t at = out.reserve(4 * (entries.size() + 1));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            out.put(at + 4 * i, entries[i].scan_code, 1);
            out.put(at + 4 * i + 2, entries[i].virtual_key, 2);
        }
        out.put_pointer(tables + field * ps, at, width);
    };
    put_list(layout.scan_to_vk_e0, 8);
    put_list(layout.scan_to_vk_e1, 9);
    out.reserve(8);  // a little slack after the last structure, as a real image has

    return {std::make_shared<std::vector<std::byte>>(out.take()), base, tables};
}

inline libkeyboard::input_source_ptr synthetic_source(const synthetic_layout& layout, pointer_width width,
                                                      libkeyboard::hkl_t hkl = 0x04090409) {
    return libkeyboard::make_input_source(build_image(layout, width).dll(), hkl, "xx", width);
}

}  // namespace layout_fixtures
