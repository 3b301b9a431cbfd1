#pragma once
// Unicode case and white-space handling of UTF-8 text, as the classifier and the word tests
// need it. Case data comes from utf8proc.
//
// Inputs are expected to be valid UTF-8 (callers validate first). On invalid bytes every
// function stays safe and defined: each bad byte counts as one character that is neither a
// letter nor white space, and to_lower_utf8 copies it through unchanged. Only the lower-casing
// functions allocate (and may throw std::bad_alloc).

#include "util/code_points.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace aux {

// Full Unicode lower-casing: İ becomes i + U+0307, and Σ becomes ς at the end of a word, σ elsewhere.
std::string to_lower_utf8(std::string_view text);

// to_lower_utf8 appended to `out`, so a caller can reuse one buffer.
void append_lower_utf8(std::string_view text, std::string& out);

// A-Z, or above U+007F with the Unicode Uppercase property.
bool is_upper_char(char32_t c) noexcept;

// a-z, or above U+007F with the Unicode Lowercase property.
bool is_lower_char(char32_t c) noexcept;

// The Unicode White_Space property (TAB..CR, space, U+0085, U+00A0, the Zs, Zl and Zp characters).
bool is_white_space(char32_t c) noexcept;

// Number of code points (an invalid byte counts as one).
std::size_t count_chars(std::string_view text) noexcept;

// `text` without Unicode white space at either end; a view into `text`.
std::string_view trim_white_space(std::string_view text) noexcept;

}  // namespace aux
