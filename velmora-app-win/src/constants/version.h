#pragma once
// The program's version, in the form YYYY.MM.DD.N. One definition for the program, the
// velmora tool and the update checks; it has no Windows dependency so native tools share it.

#include <string_view>

namespace switcher::constants {

inline constexpr std::string_view version_text = "2026.09.24.1";
inline constexpr std::wstring_view version_text_wide = L"2026.09.24.1";

}  // namespace switcher::constants
