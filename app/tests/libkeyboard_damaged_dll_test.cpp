// Damaged layout DLL files: every truncation and a sweep of corrupted bytes of the fixture DLLs,
// and the specific ways a file can fail to be a layout DLL. None may crash; each gets a clear error.
#include "libkeyboard/layout_dll_file.h"
#include "libkeyboard/layout_error.h"
#include "libkeyboard/pe_image.h"

#include "support/layout_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace libkeyboard;
using layout_fixtures::both_widths;
using layout_fixtures::fixture_path;
using layout_fixtures::read_file;

const char* const fixture_files[] = {"kbdus.dll", "kbdusx.dll", "kbdru.dll", "kbdgr.dll", "kbdhe.dll",
                                     // tables shaped unlike ours: keypad first, plain keys first, dead-key chains
                                     "kbdus_keypad_first.dll", "kbdhe_semicolon_tonos.dll", "kbdhept.dll"};

std::u16string answers_of(const input_source& keys) { return layout_fixtures::answers_of(keys, u"aé ñ"); }

// A few queries that between them walk every decoded table, for sources read from damaged files.
void probe(const input_source& keys) {
    for (const std::uint32_t code : {0x20u, 0x36u, 0x41u, 0x47u, 0xDEu, 0xFFu}) {
        (void)keys.char_for_key({code, kbd_altgr, keystroke_caps_lock});
        (void)keys.is_dead_key({code, kbd_shift, 0});
        (void)keys.key_for_scan_key({code, 0, 0});
    }
    (void)keys.text_for_scan_keys(keys.scan_keys_for_text(u"aé ñ"));
}

input_source_ptr read(std::span<const std::byte> bytes, pointer_width width) {
    return make_input_source(map_layout_dll(bytes), 0x04090409, "xx", width);
}

std::size_t file_offset_of(std::span<const std::byte> file, std::uint64_t va) {
    const auto headers = read_pe_headers(image_view(0, file));
    const std::uint64_t rva = va - headers.image_base;
    for (const auto& section : headers.sections) {
        if (rva >= section.virtual_address && rva < section.virtual_address + section.raw_size) {
            return static_cast<std::size_t>(section.raw_offset + (rva - section.virtual_address));
        }
    }
    throw std::runtime_error("no section holds the address");
}

std::size_t descriptor_offset(std::span<const std::byte> file) {
    const auto mapped = mapped_pe_image::map(file);
    return file_offset_of(file, find_export(mapped.view(), mapped.headers(), "KbdLayerDescriptor"));
}

template <typename Patch>
layout_error error_after(std::vector<std::byte> file, Patch patch) {
    patch(file);
    try {
        read(file, pointer_width::detect);
    } catch (const layout_error& e) {
        return e;
    }
    ADD_FAILURE() << "the damaged file loaded";
    return layout_error(0, "");
}

class LibkeyboardDamagedDll : public ::testing::TestWithParam<pointer_width> {};

TEST_P(LibkeyboardDamagedDll, EveryTruncationIsRejectedOrReadsTheSame) {
    for (const char* name : fixture_files) {
        const auto file = read_file(fixture_path(name, GetParam()));
        std::size_t shortest_loading = file.size();
        input_source_ptr shortest = read(file, GetParam());
        const std::u16string intact = answers_of(*shortest);
        for (std::size_t length = file.size(); length-- > 0;) {
            try {
                shortest = read(std::span<const std::byte>(file).first(length), GetParam());
                shortest_loading = length;
            } catch (const layout_error&) {
            }
        }
        // A cut that loads has kept all the bytes any shorter loading cut keeps, so checking the
        // shortest one covers them all.
        EXPECT_EQ(answers_of(*shortest), intact) << name << " cut at " << shortest_loading;
        // Only what follows the last byte of section data the loader would show can go.
        std::uint64_t data_end = 0;
        for (const auto& section : read_pe_headers(image_view(0, file)).sections) {
            data_end = std::max<std::uint64_t>(data_end, section.raw_offset + std::min(section.raw_size, section.virtual_size));
        }
        EXPECT_EQ(shortest_loading, data_end) << name;
    }
}

// Which bytes of a layout DLL file an answer can come from: the headers, and what the loader shows
// of the sections that hold the descriptor, the export directory or KBDTABLES (our DLLs keep all
// their tables, being const, in the section of KBDTABLES). The other sections (imports,
// relocations) and the padding after each section's VirtualSize are never read.
std::vector<bool> bytes_read_from(std::span<const std::byte> file) {
    const auto mapped = mapped_pe_image::map(file);
    const auto& headers = mapped.headers();
    const std::uint64_t descriptor = find_export(mapped.view(), headers, "KbdLayerDescriptor");
    const std::uint64_t rvas[] = {descriptor - headers.image_base,
                                  descriptor_tables_address(mapped.view(), descriptor) - headers.image_base,
                                  headers.export_rva};
    std::vector<bool> read(file.size(), false);
    std::fill_n(read.begin(), headers.size_of_headers, true);
    for (const auto& section : headers.sections) {
        const bool used = std::any_of(std::begin(rvas), std::end(rvas), [&](std::uint64_t rva) {
            return rva >= section.virtual_address && rva - section.virtual_address < section.virtual_size;
        });
        if (!used) continue;
        const auto shown = static_cast<std::ptrdiff_t>(std::min(section.raw_size, section.virtual_size));
        std::fill_n(read.begin() + section.raw_offset, shown, true);
    }
    return read;
}

// Every byte inverted in turn. US-International has every kind of table (modifiers, dead keys,
// rows of several widths, CAPLOK), so one file covers the decoder; the fuzz target goes further.
// A damaged byte the reader uses gives a layout_error with one of the documented codes or a
// loaded source (what it answers depends on the byte); one it never reads changes nothing.
TEST_P(LibkeyboardDamagedDll, CorruptedBytesAreRejectedOrReadSafely) {
    const auto original = read_file(fixture_path("kbdusx.dll", GetParam()));
    const std::u16string intact = answers_of(*read(original, GetParam()));
    const auto read_from = bytes_read_from(original);
    ASSERT_NE(std::find(read_from.begin(), read_from.end(), false), read_from.end()) << "no byte goes unread";
    for (std::size_t i = 0; i < original.size(); ++i) {
        auto file = original;
        file[i] = ~file[i];
        input_source_ptr keys;
        try {
            keys = read(file, pointer_width::detect);
        } catch (const layout_error& e) {
            EXPECT_TRUE(read_from[i]) << "byte 0x" << std::hex << i << " is never read, yet: " << e.what();
            EXPECT_THAT(e.error_code(), ::testing::AnyOf(error_bad_exe_format, error_proc_not_found, error_invalid_data,
                                                         error_file_too_large))
                << "byte 0x" << std::hex << i << ": " << e.what();
            EXPECT_STRNE(e.what(), "");
            continue;
        }
        ASSERT_NE(keys, nullptr);
        EXPECT_TRUE(keys->is_loaded()) << "byte 0x" << std::hex << i;
        EXPECT_EQ(keys->hkl(), 0x04090409u);
        if (read_from[i]) {
            probe(*keys);
        } else {
            EXPECT_EQ(answers_of(*keys), intact) << "byte 0x" << std::hex << i;
        }
    }
}

TEST_P(LibkeyboardDamagedDll, ADescriptorThatIsNotMovEaxIsNotALayoutDll) {
    const auto file = read_file(fixture_path("kbdus.dll", GetParam()));
    const auto error = error_after(file, [&](auto& bytes) { bytes[descriptor_offset(file)] = std::byte{0xC3}; });
    EXPECT_EQ(error.error_code(), error_bad_exe_format);
    EXPECT_NE(std::string(error.what()).find("not a recognised layout DLL"), std::string::npos) << error.what();
}

TEST_P(LibkeyboardDamagedDll, ADescriptorReturningNullHasNoTables) {
    const auto file = read_file(fixture_path("kbdus.dll", GetParam()));
    const auto error = error_after(file, [&](auto& bytes) {
        const std::size_t at = descriptor_offset(file) + 1;
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                  std::byte{0});
    });
    EXPECT_EQ(error.error_code(), error_invalid_data);
}

TEST_P(LibkeyboardDamagedDll, WithoutTheExportThereIsNoDescriptor) {
    const auto file = read_file(fixture_path("kbdus.dll", GetParam()));
    const auto error = error_after(file, [](auto& bytes) {
        const std::string name = "KbdLayerDescriptor";
        const auto found = std::search(bytes.begin(), bytes.end(), name.begin(), name.end(),
                                       [](std::byte b, char c) { return b == static_cast<std::byte>(c); });
        ASSERT_NE(found, bytes.end());
        *found = std::byte{'X'};
    });
    EXPECT_EQ(error.error_code(), error_proc_not_found);
}

TEST_P(LibkeyboardDamagedDll, AHugeImageIsRefusedBeforeAnythingIsAllocated) {
    const auto file = read_file(fixture_path("kbdus.dll", GetParam()));
    const auto error = error_after(file, [](auto& bytes) {
        const auto nt = static_cast<std::size_t>(image_view(0, bytes).read_u32(pe_offsets::nt_headers));
        const std::size_t size_of_image = nt + pe_offsets::optional_header + pe_offsets::size_of_image;
        bytes[size_of_image + 3] = std::byte{0x7F};
    });
    EXPECT_EQ(error.error_code(), error_file_too_large);
}

TEST(LibkeyboardDamagedDllFile, NotAPeFileAtAll) {
    const std::string text = "MZ but nothing else";
    std::vector<std::byte> bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    EXPECT_THROW(read(bytes, pointer_width::detect), layout_error);
    EXPECT_THROW(read({}, pointer_width::detect), layout_error);
}

INSTANTIATE_TEST_SUITE_P(Widths, LibkeyboardDamagedDll, ::testing::ValuesIn(both_widths),
                         layout_fixtures::width_test_name);

}  // namespace
