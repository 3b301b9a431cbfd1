#pragma once
// The language pair list of the core's interface: names joined by byte 0x01.

#include <cstddef>
#include <string>
#include <vector>

namespace core {

inline constexpr char pair_name_separator = '\x01';

// The names joined by the separator, cut after the last whole name that fits in `capacity`
// bytes: a caller that splits the text never meets part of a name. A list that holds a NUL byte
// (only a damaged model has one) gives the empty text, since the caller reads up to a NUL.
std::string join_pair_names(const std::vector<std::string>& names, std::size_t capacity);

}  // namespace core
