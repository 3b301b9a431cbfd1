#pragma once
// UTF-8 well-formedness, as the core needs it at every boundary where outside bytes arrive
// (model strings, entry-point arguments, word lists).

#include <cstddef>
#include <string_view>

namespace aux {

// True when `text` is well-formed UTF-8: no overlong forms, no surrogate code points
// (U+D800..U+DFFF), nothing above U+10FFFF, no truncated sequence. The empty text is valid.
bool is_valid_utf8(std::string_view text) noexcept;

// Length in bytes of the well-formed prefix of `text`; equals text.size() when all of it is valid.
std::size_t valid_utf8_prefix(std::string_view text) noexcept;

}  // namespace aux
