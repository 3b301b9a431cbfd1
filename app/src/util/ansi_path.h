#pragma once
// Paths handed over as narrow text in the system's ANSI code page (what narrow-path file streams
// take on Windows), turned into filesystem paths that name the same file.

#include <filesystem>
#include <string_view>

namespace sysutil {

// On Windows the text is read in the ANSI code page; elsewhere narrow paths are the native form.
std::filesystem::path path_from_ansi(std::string_view text);

}  // namespace sysutil
