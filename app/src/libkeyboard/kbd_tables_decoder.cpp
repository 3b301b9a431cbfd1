#include "libkeyboard/kbd_tables_decoder.h"

#include "libkeyboard/layout_error.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace libkeyboard {
namespace {

[[noreturn]] void damaged(std::string_view what) {
    throw layout_error(error_invalid_data, fmt::format("damaged layout tables: {}", what));
}

// Reads the tables' structures, which differ between the widths only in the size of a pointer.
class table_reader {
public:
    table_reader(const image_view& image, pointer_width width) : image_(image), pointer_size_(libkeyboard::pointer_size(width)) {
        if (width == pointer_width::detect) throw std::invalid_argument("decode_kbd_tables needs a pointer width");
    }

    unsigned pointer_size() const { return pointer_size_; }

    // 0 for null. A 64-bit pointer is null only when both halves are; its low half is the address.
    std::uint64_t pointer_at(std::uint64_t va) const {
        if (pointer_size_ == 4) return image_.read_u32(va);
        const std::uint64_t value = image_.read_u64(va);
        if (value == 0) return 0;
        const std::uint64_t address = value & 0xFFFF'FFFFu;
        // A non-null pointer whose low half is 0 cannot address anything we read.
        if (address == 0) damaged(fmt::format("the pointer at 0x{:X} has no address in its low half", va));
        return address;
    }

    const image_view& image() const { return image_; }

private:
    const image_view& image_;
    unsigned pointer_size_;
};

// Offsets inside KBDTABLES, in pointers: pCharModifiers, pVkToWcharTable, pDeadKey, three key-name
// tables, pusVSCtoVK, bMaxVSCtoVK (padded to a pointer), pVSCtoVK_E0, pVSCtoVK_E1.
struct kbd_tables_fields {
    std::uint64_t char_modifiers, vk_to_wchar_table, dead_key, vsc_to_vk, max_vsc_to_vk, vsc_to_vk_e0, vsc_to_vk_e1;
};

kbd_tables_fields fields_of(std::uint64_t tables, unsigned ps) {
    return {tables, tables + ps, tables + 2 * ps, tables + 6 * ps, tables + 7 * ps, tables + 8 * ps, tables + 9 * ps};
}

void read_modifiers(const table_reader& reader, std::uint64_t modifiers, layout_tables& out) {
    if (modifiers == 0) return;
    const auto& image = reader.image();
    const std::uint64_t vk_to_bit = reader.pointer_at(modifiers);
    if (vk_to_bit == 0) return;
    const std::uint16_t max_mod_bits = image.read_u16(modifiers + reader.pointer_size());
    const auto numbers = image.bytes_at(modifiers + reader.pointer_size() + 2, std::uint64_t{max_mod_bits} + 1);
    out.mod_numbers.reserve(numbers.size());
    for (std::byte b : numbers) out.mod_numbers.push_back(std::to_integer<std::uint8_t>(b));

    for (std::uint64_t entry = vk_to_bit;; entry += 2) {
        const std::uint8_t vk = image.read_u8(entry);
        if (vk == 0) break;
        if (out.modifier_bits.size() == max_modifier_bits) damaged("the modifier list has no end");
        out.modifier_bits.push_back({vk, image.read_u8(entry + 1)});
    }
    out.has_modifiers = true;
}

char_table read_char_table(const image_view& image, std::uint64_t rows, std::uint8_t columns, std::uint8_t row_size,
                           std::size_t& chars_left) {
    if (row_size < 2u + 2u * columns) {
        damaged(fmt::format("a row of {} bytes cannot hold {} characters", row_size, columns));
    }
    char_table table;
    table.columns = columns;
    for (std::uint64_t row = rows;; row += row_size) {
        const std::uint8_t vk = image.read_u8(row);
        if (vk == 0) break;
        // A row without characters still costs one, so rows of zero width cannot go on forever.
        const std::size_t cost = std::max<std::size_t>(columns, 1);
        if (chars_left < cost) damaged("the character tables are larger than any layout");
        chars_left -= cost;
        table.rows.push_back({vk, image.read_u8(row + 1)});
        for (std::uint8_t c = 0; c < columns; ++c) table.chars.push_back(image.read_u16(row + 2 + 2u * c));
    }
    return table;
}

void read_char_tables(const table_reader& reader, std::uint64_t list, layout_tables& out) {
    if (list == 0) return;
    const auto& image = reader.image();
    const unsigned ps = reader.pointer_size();
    std::size_t chars_left = max_table_chars;
    for (std::uint64_t entry = list;; entry += 2u * ps) {
        const std::uint64_t rows = reader.pointer_at(entry);
        if (rows == 0) break;
        if (out.char_tables.size() == max_char_tables) damaged("the list of character tables has no end");
        out.char_tables.push_back(
            read_char_table(image, rows, image.read_u8(entry + ps), image.read_u8(entry + ps + 1), chars_left));
    }
}

void read_dead_keys(const image_view& image, std::uint64_t list, layout_tables& out) {
    if (list == 0) return;
    for (std::uint64_t entry = list;; entry += 8) {
        const std::uint32_t both = image.read_u32(entry);
        if (both == 0) break;
        if (out.dead_keys.size() == max_dead_keys) damaged("the dead-key list has no end");
        out.dead_keys.push_back({static_cast<char16_t>(both >> 16), static_cast<char16_t>(both & 0xFFFFu),
                                 static_cast<char16_t>(image.read_u16(entry + 4)), image.read_u16(entry + 6)});
    }
    for (const auto& entry : out.dead_keys) out.dead_chars.push_back(entry.accent);
    std::sort(out.dead_chars.begin(), out.dead_chars.end());
    out.dead_chars.erase(std::unique(out.dead_chars.begin(), out.dead_chars.end()), out.dead_chars.end());
}

std::vector<scan_code_entry> read_scan_code_list(const image_view& image, std::uint64_t list) {
    std::vector<scan_code_entry> entries;
    if (list == 0) return entries;
    for (std::uint64_t entry = list;; entry += 4) {
        const std::uint8_t scan_code = image.read_u8(entry);
        if (scan_code == 0) break;
        if (entries.size() == max_scan_code_entries) damaged("an extended scan-code list has no end");
        entries.push_back({scan_code, image.read_u16(entry + 2)});
    }
    return entries;
}

// A modifier map whose unmodified state reaches no column of any table (a damaged wMaxModBits
// or ModNumber) would leave every key typing nothing, and text-to-keys would fall back on whatever
// modifiers it could find: better to refuse the layout than to type wrong characters with it.
void check_modifier_map(const layout_tables& tables) {
    if (!tables.has_modifiers || tables.char_tables.empty()) return;
    std::size_t widest = 0;
    for (const auto& table : tables.char_tables) widest = std::max<std::size_t>(widest, table.columns);
    if (widest == 0) return;
    if (tables.mod_numbers.empty() || tables.mod_numbers.front() >= widest) {
        damaged("the modifier map reaches no column for unmodified keys");
    }
}

}  // namespace

layout_tables decode_kbd_tables(const image_view& image, std::uint64_t tables_va, pointer_width width) {
    const table_reader reader(image, width);
    const auto fields = fields_of(tables_va, reader.pointer_size());
    // The whole structure up to pVSCtoVK_E1 must be there before any field is believed.
    image.bytes_at(tables_va, 10u * reader.pointer_size());

    layout_tables out;
    read_modifiers(reader, reader.pointer_at(fields.char_modifiers), out);
    read_char_tables(reader, reader.pointer_at(fields.vk_to_wchar_table), out);
    read_dead_keys(image, reader.pointer_at(fields.dead_key), out);
    check_modifier_map(out);

    const std::uint64_t vsc_to_vk = reader.pointer_at(fields.vsc_to_vk);
    if (vsc_to_vk != 0) {
        const std::uint8_t count = image.read_u8(fields.max_vsc_to_vk);
        out.scan_to_vk.reserve(count);
        for (std::uint8_t s = 0; s < count; ++s) out.scan_to_vk.push_back(image.read_u16(vsc_to_vk + 2u * s));
    }
    out.scan_to_vk_e0 = read_scan_code_list(image, reader.pointer_at(fields.vsc_to_vk_e0));
    out.scan_to_vk_e1 = read_scan_code_list(image, reader.pointer_at(fields.vsc_to_vk_e1));
    return out;
}

pointer_width detect_pointer_width(const image_view& image, std::uint64_t tables_va) {
    return image.read_u32(tables_va + 4) == 0 ? pointer_width::bits64 : pointer_width::bits32;
}

}  // namespace libkeyboard
