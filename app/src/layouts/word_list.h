#pragma once
// The user's remembered words of one language pair and their file: the UTF-8 byte-order mark,
// then every word in set order, UTF-8, each followed by CR LF. Reading is lenient: LF alone ends
// a line too, blank lines and white space around words are dropped, and the mark may be missing.

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace switcher {

using word_set = std::set<std::u16string, std::less<>>;

// `word` without the white space of the C locale's space class (space, TAB, LF, VT, FF, CR) at
// either end. Words are compared and stored in this form.
std::u16string_view trim_word(std::u16string_view word) noexcept;

// Adds every non-empty word of the file's bytes to `words`. Any bytes are accepted: ill-formed
// UTF-8 becomes U+FFFD.
void parse_word_list(std::string_view file_bytes, word_set& words);

// The file's bytes for `words`.
std::string format_word_list(const word_set& words);

}  // namespace switcher
