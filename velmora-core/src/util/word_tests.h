#pragma once
// The text tests that the core's entry points apply to a typed word before, or instead of,
// asking the classifier. None needs the model or a lock; all may run on any thread.
//
// Each takes UTF-8. A text that is not valid UTF-8 gets the answer false (nullopt for
// double_capital) without being examined further. The regex-based tests may throw
// std::bad_alloc, or std::runtime_error when the regex engine fails; the entry points catch.

#include <cstddef>
#include <optional>
#include <string_view>

namespace aux {

// The last character is TAB, LF, CR, space or '-'.
bool ends_with_separator(std::string_view word) noexcept;

// The text starts like a Russian vehicle plate (Cyrillic letters that look Latin, and digits).
bool is_plate_cyrillic(std::string_view text);

// The trimmed text has 5 to 7 characters, is no Cyrillic plate, and mixes Latin letters and
// digits the way a plate typed in the Latin layout does.
bool is_plate_latin(std::string_view text);

// After leading '(' and '"', the word starts with two capitals and a lower-case letter (HEllo):
// the character index of the second capital in `word`, or nullopt.
std::optional<std::size_t> double_capital(std::string_view word);

// The word may be judged now: it ends with a separator, or has 3+ characters and no capital
// after the first character.
bool word_ready(std::string_view word);

// The token is no word of either layout but a mixed identifier (RiverSide7, ab12cd34,
// Hello,world1). Expects a token already trimmed with trim_white_space.
bool is_mixed_token(std::string_view token);

}  // namespace aux
