#pragma once
// The program holds text as UTF-16 in char16_t; the Win32 API takes the same 16-bit units as
// wchar_t. A text crosses between them as it is, without a copy.

#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 text is UTF-16 in a 16-bit wchar_t");

namespace sysutil {

inline const wchar_t* as_wide(const char16_t* text) noexcept { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* as_wide(char16_t* text) noexcept { return reinterpret_cast<wchar_t*>(text); }
inline std::wstring_view as_wide(std::u16string_view text) noexcept { return {as_wide(text.data()), text.size()}; }

inline const char16_t* as_utf16(const wchar_t* text) noexcept { return reinterpret_cast<const char16_t*>(text); }
inline char16_t* as_utf16(wchar_t* text) noexcept { return reinterpret_cast<char16_t*>(text); }
inline std::u16string_view as_utf16(std::wstring_view text) noexcept { return {as_utf16(text.data()), text.size()}; }

}  // namespace sysutil
