#include "pair_layouts.h"

#include "libkeyboard/known_layouts.h"
#include "libkeyboard/layout_dll_file.h"
#include "libkeyboard/layout_error.h"
#include "util/executable_path.h"

#include <cstdlib>
#include <string_view>

namespace velmora_tool {

std::filesystem::path layouts_folder(const std::optional<std::string>& option) {
    const auto from_utf8 = [](const std::string& text) { return std::filesystem::path(std::u8string(text.begin(), text.end())); };
    if (option) return from_utf8(*option);
    if (const char* variable = std::getenv("VELMORA_LAYOUTS"); variable != nullptr && *variable != '\0') {
        return from_utf8(variable);
    }
    return sysutil::executable_path().parent_path().parent_path() / "layouts";
}

libkeyboard::input_source_ptr load_language_layout(const std::filesystem::path& folder, const std::string& language,
                                                   std::string& error) {
    const libkeyboard::layout_row* known = libkeyboard::standard_layout(language);
    if (known == nullptr) {
        error = "no layout known for the language '" + language + "' (" + standard_layout_list(false) + ")";
        return nullptr;
    }
    const std::filesystem::path file = folder / std::string(known->file);
    try {
        auto layout = libkeyboard::load_input_source_file(file, known->hkl, language);
        if (layout && layout->is_loaded()) return layout;
        error = file.string() + ": not a usable layout";
    } catch (const libkeyboard::layout_error& e) {
        error = file.string() + ": " + e.what() + " (set the folder with --layouts or VELMORA_LAYOUTS)";
    }
    return nullptr;
}

std::string standard_layout_list(bool with_files) {
    std::string list;
    for (const libkeyboard::layout_row& row : libkeyboard::layout_table::rows) {
        if (row.role != libkeyboard::layout_role::standard) continue;
        if (!list.empty()) list += ", ";
        list += row.language;
        if (with_files) list += " " + std::string(row.file.substr(0, row.file.rfind('.')));
    }
    return list;
}

std::optional<layout_pair> load_pair_layouts(const std::filesystem::path& folder, const std::string& pair,
                                             std::string& error) {
    const std::size_t dash = pair.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == pair.size() || pair.find('-', dash + 1) != std::string::npos) {
        error = "'" + pair + "' is no language pair (expected two codes joined by '-')";
        return std::nullopt;
    }
    const std::string first = pair.substr(0, dash);
    const std::string second = pair.substr(dash + 1);
    if (first == second) {
        error = "'" + pair + "' names one language twice";
        return std::nullopt;
    }
    layout_pair layouts{load_language_layout(folder, first, error), nullptr};
    if (!layouts.first) return std::nullopt;
    layouts.second = load_language_layout(folder, second, error);
    if (!layouts.second) return std::nullopt;
    return layouts;
}

}  // namespace velmora_tool
