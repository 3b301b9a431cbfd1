#include "libkeyboard/pe_image.h"

#include "libkeyboard/layout_error.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace libkeyboard {
namespace {

constexpr std::uint16_t dos_magic = 0x5A4D;          // "MZ"
constexpr std::uint32_t pe_signature = 0x00004550;   // "PE\0\0"
constexpr std::uint16_t pe32_magic = 0x10B;
constexpr std::uint16_t pe32_plus_magic = 0x20B;
constexpr std::uint16_t max_sections = 96;            // what the Windows loader accepts
constexpr std::size_t section_header_size = 40;
constexpr std::size_t max_export_name = 256;

[[noreturn]] void bad_format(std::string_view what) {
    throw layout_error(error_bad_exe_format, fmt::format("not a usable PE image: {}", what));
}

// A header read that runs off the image means a malformed file, not damaged layout tables.
template <typename Read>
auto header_field(Read read) {
    try {
        return read();
    } catch (const layout_error& e) {
        if (e.error_code() != error_invalid_data) throw;
        bad_format(e.what());
    }
}

}  // namespace

pe_headers read_pe_headers(const image_view& image) {
    return header_field([&] {
        const std::uint64_t base = image.base();
        if (image.read_u16(base) != dos_magic) bad_format("no MZ signature");
        const std::uint64_t nt = base + image.read_u32(base + pe_offsets::nt_headers);
        if (image.read_u32(nt) != pe_signature) bad_format("no PE signature");
        const std::uint16_t section_count = image.read_u16(nt + pe_offsets::section_count);
        const std::uint16_t optional_size = image.read_u16(nt + pe_offsets::optional_header_size);
        const std::uint64_t optional = nt + pe_offsets::optional_header;
        const std::uint16_t magic = image.read_u16(optional);
        if (magic != pe32_magic && magic != pe32_plus_magic) bad_format("unknown optional-header magic");
        const bool plus = magic == pe32_plus_magic;

        pe_headers headers;
        headers.image_base = plus ? image.read_u64(optional + pe_offsets::image_base_pe32_plus)
                                  : image.read_u32(optional + pe_offsets::image_base_pe32);
        headers.size_of_image = image.read_u32(optional + pe_offsets::size_of_image);
        headers.size_of_headers = image.read_u32(optional + pe_offsets::size_of_headers);
        const std::uint32_t directory_count_offset =
            plus ? pe_offsets::directory_count_pe32_plus : pe_offsets::directory_count_pe32;
        const std::uint32_t directories_offset = plus ? pe_offsets::directories_pe32_plus : pe_offsets::directories_pe32;
        if (optional_size >= directories_offset + 8 && image.read_u32(optional + directory_count_offset) >= 1) {
            headers.export_rva = image.read_u32(optional + directories_offset);
            headers.export_size = image.read_u32(optional + directories_offset + 4);
        }

        if (section_count > max_sections) bad_format(fmt::format("{} sections", section_count));
        const std::uint64_t sections = optional + optional_size;
        for (std::uint16_t i = 0; i < section_count; ++i) {
            const std::uint64_t at = sections + i * section_header_size;
            headers.sections.push_back(
                {image.read_u32(at + 12), image.read_u32(at + 8), image.read_u32(at + 16), image.read_u32(at + 20)});
        }
        return headers;
    });
}

mapped_pe_image mapped_pe_image::map(std::span<const std::byte> file) {
    pe_headers headers = read_pe_headers(image_view(0, file));
    if (headers.size_of_image > max_image_size) {
        throw layout_error(error_file_too_large,
                           fmt::format("an image of {} bytes is larger than any layout DLL", headers.size_of_image));
    }
    if (headers.size_of_headers == 0 || headers.size_of_headers > headers.size_of_image ||
        headers.size_of_headers > file.size()) {
        bad_format("the headers do not fit the image or the file");
    }
    if (headers.image_base > UINT64_MAX - headers.size_of_image) bad_format("the image would end beyond 2^64");

    std::vector<std::byte> bytes(headers.size_of_image);
    std::memcpy(bytes.data(), file.data(), headers.size_of_headers);
    for (const auto& section : headers.sections) {
        // Beyond VirtualSize the raw data is file alignment padding the loader would not show.
        const std::uint64_t length =
            section.virtual_size == 0 ? section.raw_size : std::min(section.raw_size, section.virtual_size);
        if (length == 0) continue;
        if (std::uint64_t{section.raw_offset} + length > file.size()) bad_format("a section runs past the file end");
        if (std::uint64_t{section.virtual_address} + length > headers.size_of_image) {
            bad_format("a section lies outside SizeOfImage");
        }
        std::memcpy(bytes.data() + section.virtual_address, file.data() + section.raw_offset,
                    static_cast<std::size_t>(length));
    }
    return mapped_pe_image(std::move(headers), std::move(bytes));
}

std::uint64_t find_export(const image_view& image, const pe_headers& headers, std::string_view name) {
    if (headers.export_rva == 0 || headers.export_size == 0) {
        throw layout_error(error_proc_not_found, "the DLL exports nothing");
    }
    return header_field([&]() -> std::uint64_t {
        const std::uint64_t base = image.base();
        const std::uint64_t directory = base + headers.export_rva;
        const std::uint32_t function_count = image.read_u32(directory + 20);
        const std::uint32_t name_count = image.read_u32(directory + 24);
        const std::uint64_t functions = base + image.read_u32(directory + 28);
        const std::uint64_t names = base + image.read_u32(directory + 32);
        const std::uint64_t ordinals = base + image.read_u32(directory + 36);
        // Every pass reads four more bytes of the name table, so a bogus count runs into the image
        // end long before it costs anything.
        for (std::uint32_t i = 0; i < name_count; ++i) {
            const std::uint64_t name_va = base + image.read_u32(names + 4u * std::uint64_t{i});
            if (image.read_c_string(name_va, max_export_name) != name) continue;
            const std::uint16_t ordinal = image.read_u16(ordinals + 2u * std::uint64_t{i});
            if (ordinal >= function_count) bad_format("an export names a function that does not exist");
            const std::uint32_t rva = image.read_u32(functions + 4u * std::uint64_t{ordinal});
            if (rva >= headers.export_rva && rva - headers.export_rva < headers.export_size) {
                bad_format(fmt::format("{} is forwarded to another DLL", name));
            }
            return base + rva;
        }
        throw layout_error(error_proc_not_found, fmt::format("the DLL does not export {}", name));
    });
}

}  // namespace libkeyboard
