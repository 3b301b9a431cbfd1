#pragma once
// How the typing pipeline classifies characters: what ends a word, what is punctuation, letters and
// their case. One table for every platform (utf8proc's Unicode data), so the program and its native
// tests agree: ASCII as the classic locale has it, beyond ASCII the Unicode classes.

#include <string_view>

namespace typing {

// TAB to CR, space, and Unicode white space (no-break space, the Zs/Zl/Zp characters).
bool is_white_space(char16_t c) noexcept;
// A word ends at white space and at a hyphen.
bool is_separator(char16_t c) noexcept;
// C0 and C1 control characters.
bool is_control(char16_t c) noexcept;
bool is_letter(char16_t c) noexcept;
bool is_upper(char16_t c) noexcept;
bool is_lower(char16_t c) noexcept;
// ASCII: every printable character that is not a letter or digit ($, + and < included). Beyond
// ASCII: the Unicode punctuation classes.
bool is_punctuation(char16_t c) noexcept;
// Simple lower-casing that keeps a UTF-16 unit one unit.
char16_t to_lower(char16_t c) noexcept;

// `text` without white space at either end.
std::u16string_view trim(std::u16string_view text) noexcept;

}  // namespace typing
