#pragma once
// The keyboard layouts of a language pair, read from the layout DLL folder, for the verbs that
// type text (fix, eval).

#include "pipeline_typist.h"

#include <filesystem>
#include <optional>
#include <string>

namespace velmora_tool {

// The layout DLL folder: `option` when given (--layouts), else $VELMORA_LAYOUTS, else the folder
// "layouts" beside the executable's folder (bin/velmora -> layouts).
std::filesystem::path layouts_folder(const std::optional<std::string>& option);

// The layout a language is typed with: its standard layout in our layout table (en kbdus.dll,
// ru kbdru.dll, de kbdgr.dll, el kbdhe.dll). Nullptr with a one-line reason in `error` for another
// language or a file that does not load.
libkeyboard::input_source_ptr load_language_layout(const std::filesystem::path& folder, const std::string& language,
                                                   std::string& error);

// The languages that have a standard layout, in the table's order: "en, ru, de, el", or with
// `with_files` "en kbdus, ru kbdru, de kbdgr, el kbdhe".
std::string standard_layout_list(bool with_files);

// Both layouts of a pair "first-second", in that order; nullopt with a reason in `error`.
std::optional<layout_pair> load_pair_layouts(const std::filesystem::path& folder, const std::string& pair,
                                             std::string& error);

}  // namespace velmora_tool
