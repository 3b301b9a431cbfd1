#pragma once
// The UTF-16 code units of a wide text. Targets count and receive text in UTF-16 units: a
// Backspace erases one unit, a Unicode keystroke carries one. Where wchar_t is UTF-16 the units
// are the characters; where it holds code points (native builds) those above U+FFFF are split
// into surrogate pairs here, so both builds send the same inputs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sysutil {

// Calls `unit(char16_t)` for each code unit of `text` in order. A value that is no Unicode scalar
// value (beyond U+10FFFF) goes as U+FFFD, one unit.
template <typename UnitFunction>
void for_each_utf16_unit(std::wstring_view text, UnitFunction&& unit)
{
    for (const wchar_t c : text) {
        const auto value = static_cast<std::uint32_t>(c);
        if (value <= 0xFFFFu) {
            unit(static_cast<char16_t>(value));
        } else if (value <= 0x10FFFFu) {
            const std::uint32_t offset = value - 0x10000u;
            unit(static_cast<char16_t>(0xD800u + (offset >> 10)));
            unit(static_cast<char16_t>(0xDC00u + (offset & 0x3FFu)));
        } else {
            unit(u'\uFFFD');
        }
    }
}

// How many UTF-16 code units `text` has.
inline std::size_t utf16_length(std::wstring_view text)
{
    std::size_t length = 0;
    for_each_utf16_unit(text, [&length](char16_t) { ++length; });
    return length;
}

// `text` as UTF-16 code units.
inline std::u16string to_utf16_units(std::wstring_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for_each_utf16_unit(text, [&units](char16_t u) { units.push_back(u); });
    return units;
}

// The wide text of UTF-16 code units. Where wchar_t holds code points, pairs are joined and an
// unpaired surrogate comes out as U+FFFD.
std::wstring from_utf16_units(std::u16string_view units);

}  // namespace sysutil
