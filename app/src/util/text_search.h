#pragma once
// Finding a fragment in a path or window text the way the system's case-insensitive search does.

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace sysutil {

// Whether `needle` occurs in `text`, comparing characters without regard to case.
inline bool contains_ignoring_case(std::wstring_view text, std::wstring_view needle) {
    const auto found = std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](wchar_t a, wchar_t b) {
        return std::towlower(static_cast<std::wint_t>(a)) == std::towlower(static_cast<std::wint_t>(b));
    });
    return found != text.end();
}

}  // namespace sysutil
