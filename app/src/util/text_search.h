#pragma once
// Finding a fragment in a path or window text the way the system's case-insensitive search does.

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace sysutil {

// Whether `needle` occurs in `text`, comparing characters without regard to case.
inline bool contains_ignoring_case(std::u16string_view text, std::u16string_view needle) {
    const auto found = std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](char16_t a, char16_t b) {
        return std::towlower(static_cast<std::wint_t>(a)) == std::towlower(static_cast<std::wint_t>(b));
    });
    return found != text.end();
}

}  // namespace sysutil
