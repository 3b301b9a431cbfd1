#pragma once
// How the typing pipeline classifies characters: what ends a word, what is punctuation, letters and
// their case. One table for every platform (utf8proc's Unicode data), so the program and its native
// tests agree: ASCII as the classic locale has it, beyond ASCII the Unicode classes.

#include <string_view>

namespace typing {

// TAB to CR, space, and Unicode white space (no-break space, the Zs/Zl/Zp characters).
bool is_white_space(wchar_t c) noexcept;
// A word ends at white space and at a hyphen.
bool is_separator(wchar_t c) noexcept;
// C0 and C1 control characters.
bool is_control(wchar_t c) noexcept;
bool is_letter(wchar_t c) noexcept;
bool is_upper(wchar_t c) noexcept;
bool is_lower(wchar_t c) noexcept;
// ASCII: every printable character that is not a letter or digit ($, + and < included). Beyond
// ASCII: the Unicode punctuation classes.
bool is_punctuation(wchar_t c) noexcept;
// Simple lower-casing that keeps a UTF-16 unit one unit.
wchar_t to_lower(wchar_t c) noexcept;

// `text` without white space at either end.
std::wstring_view trim(std::wstring_view text) noexcept;

}  // namespace typing
