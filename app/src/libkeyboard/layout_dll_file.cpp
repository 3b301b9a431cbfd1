#include "libkeyboard/layout_dll_file.h"

#include "libkeyboard/input_source_readers.h"
#include "libkeyboard/kbd_tables_decoder.h"
#include "libkeyboard/layout_error.h"
#include "libkeyboard/pe_image.h"

#include <fmt/format.h>

#include <fstream>
#include <vector>

namespace libkeyboard {
namespace {

constexpr std::uint8_t mov_eax_imm32 = 0xB8;

// For messages: the path as UTF-8 whatever the platform's own encoding is.
std::string display_name(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace

std::uint64_t descriptor_tables_address(const image_view& image, std::uint64_t descriptor_va) {
    if (!image.contains(descriptor_va, 5) || image.read_u8(descriptor_va) != mov_eax_imm32) {
        throw layout_error(error_bad_exe_format,
                           "not a recognised layout DLL: KbdLayerDescriptor does not begin with mov eax, imm32");
    }
    return image.read_u32(descriptor_va + 1);
}

layout_dll map_layout_dll(std::span<const std::byte> file) {
    auto mapped = std::make_shared<const mapped_pe_image>(mapped_pe_image::map(file));
    const image_view image = mapped->view();
    const std::uint64_t descriptor = find_export(image, mapped->headers(), "KbdLayerDescriptor");
    const std::uint64_t tables = descriptor_tables_address(image, descriptor);
    if (tables == 0) throw layout_error(error_invalid_data, "KbdLayerDescriptor returns no tables");
    return layout_dll{std::move(mapped), image, tables};
}

layout_dll map_layout_dll_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw layout_error(error_mod_not_found, fmt::format("cannot open {}", display_name(path)));
    const std::streamoff size = in.tellg();
    if (size < 0) throw layout_error(error_mod_not_found, fmt::format("cannot read {}", display_name(path)));
    if (static_cast<std::uint64_t>(size) > max_layout_file_size) {
        throw layout_error(error_file_too_large, fmt::format("{} is larger than any layout DLL", display_name(path)));
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw layout_error(error_mod_not_found, fmt::format("cannot read {}", display_name(path)));
    }
    try {
        return map_layout_dll(bytes);
    } catch (const layout_error& e) {
        throw layout_error(e.error_code(), fmt::format("{}: {}", display_name(path), e.what()));
    }
}

input_source_ptr make_input_source(layout_dll dll, hkl_t hkl, std::string language, pointer_width width) {
    if (width == pointer_width::detect) width = detect_pointer_width(dll.image, dll.kbd_tables);
    loaded_layout layout;
    layout.language = std::move(language);
    layout.tables = std::make_unique<const layout_tables>(decode_kbd_tables(dll.image, dll.kbd_tables, width));
    layout.module = std::move(dll.module);
    if (width == pointer_width::bits64) return std::make_shared<const input_source_win64>(hkl, std::move(layout));
    return std::make_shared<const input_source_win32>(hkl, std::move(layout));
}

input_source_ptr load_input_source_file(const std::filesystem::path& path, hkl_t hkl, std::string language,
                                        pointer_width width) {
    layout_dll dll = map_layout_dll_file(path);
    try {
        return make_input_source(std::move(dll), hkl, std::move(language), width);
    } catch (const layout_error& e) {
        throw layout_error(e.error_code(), fmt::format("{}: {}", display_name(path), e.what()));
    }
}

}  // namespace libkeyboard
