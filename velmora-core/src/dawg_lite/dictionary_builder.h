#pragma once
// Writes dictionary images for DawgDictionary (tests, and the model builder).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dawg_lite {

// Builds an image in the unit layout of "dawg_lite/unit.h" from (key bytes, value) pairs: a minimal DAWG (shared
// suffixes with equal values merged) packed into a double array. Keys: non-empty, bytes 1..255 (no NUL), values
// < 2^31. Throws std::invalid_argument on bad input, duplicate keys included. Deterministic: the same set of pairs
// gives the same bytes whatever the input order. Throws std::length_error when the set is too large for the unit
// layout, rather than write an image that would answer wrongly. An empty set gives an image with the root alone.
std::vector<std::uint8_t> build_dictionary_image(std::vector<std::pair<std::string, std::uint32_t>> entries);

}  // namespace dawg_lite
