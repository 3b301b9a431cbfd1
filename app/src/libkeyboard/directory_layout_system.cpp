#include "libkeyboard/directory_layout_system.h"

#include "libkeyboard/known_layouts.h"
#include "libkeyboard/layout_dll_file.h"
#include "libkeyboard/layout_error.h"
#include "libkeyboard/layout_file_name.h"
#include "libkeyboard/layout_loading.h"
#include "util/text_conversion.h"

#include <fmt/format.h>

namespace libkeyboard {
namespace {

std::u16string widened(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

directory_layout_system::directory_layout_system(std::filesystem::path folder, pointer_width width)
    : folder_(std::move(folder)),
      width_(width == pointer_width::bits64 ? pointer_width::bits64 : pointer_width::bits32) {
    for (const layout_row& row : layout_table::rows) {
        if (!row.klid.empty()) layout_files_.emplace(row.klid, widened(std::string(row.file)));
    }
}

void directory_layout_system::set_layout_file(const std::u16string& klid, std::optional<std::u16string> file) {
    if (file) {
        layout_files_[klid] = std::move(*file);
    } else {
        layout_files_.erase(klid);
    }
}

void directory_layout_system::set_language_name(std::uint16_t language_id, std::string name) {
    language_names_[language_id] = std::move(name);
}

void directory_layout_system::set_layout_name(hkl_t hkl, std::optional<std::u16string> klid) {
    layout_names_[hkl] = std::move(klid);
}

void directory_layout_system::set_debug_output(std::function<void(const std::string&)> sink) {
    sink_ = std::move(sink);
}

std::u16string directory_layout_system::klid_of(hkl_t hkl) {
    const std::uint16_t language = language_id_of(hkl);
    const auto device = static_cast<std::uint16_t>(hkl >> 16);
    if (device == 0 || device == language) return default_layout_name(language);
    if ((device & 0xF000) == 0xF000) return widened(fmt::format("{:04X}{:04X}", device & 0x0FFF, language));
    return default_layout_name(device);
}

std::string directory_layout_system::language_name(std::uint16_t language_id) {
    const auto found = language_names_.find(language_id);
    return found != language_names_.end() ? found->second : std::string(standard_language_name(language_id));
}

std::optional<std::u16string> directory_layout_system::layout_name(hkl_t hkl) {
    const auto found = layout_names_.find(hkl);
    return found != layout_names_.end() ? found->second : klid_of(hkl);
}

std::optional<std::u16string> directory_layout_system::layout_file(const std::u16string& klid) {
    const auto found = layout_files_.find(klid);
    if (found == layout_files_.end()) return std::nullopt;
    return found->second;
}

bool directory_layout_system::same_file(const std::u16string& first, const std::u16string& second) {
    return same_layout_file(first, second);
}

layout_dll_load directory_layout_system::load_layout_dll(const std::u16string& name, pointer_width) {
    // The folder holds DLLs of this system's width only, so the width asked for needs no check.
    const std::string utf8_name = sysutil::to_utf8(name);
    const std::filesystem::path path = folder_ / std::u8string(utf8_name.begin(), utf8_name.end());
    try {
        return {map_layout_dll_file(path), 0};
    } catch (const layout_error& e) {
        return {std::nullopt, e.error_code()};
    }
}

bool directory_layout_system::runs_under_wow64() { return width_ == pointer_width::bits64; }

void directory_layout_system::debug_output(const std::string& line) {
    if (sink_) sink_(line);
}

}  // namespace libkeyboard
