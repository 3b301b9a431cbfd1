#pragma once
// Sizes of the decoded model's byte scheme shared by its reader and writer.

#include <cstddef>
#include <cstdint>

namespace core::logos_wire {

// Lengths and counts are u64 on disk but never reach 2^32: sizes are held in 32 bits.
inline constexpr std::uint64_t length_limit = std::uint64_t{1} << 32;

inline constexpr std::size_t length_size = 8;
inline constexpr std::size_t u32_size = 4;

inline constexpr std::uint8_t class_set_word_width = 32;
inline constexpr std::uint8_t class_set_head = 0;
inline constexpr std::uint64_t class_set_bits = 512;

}  // namespace core::logos_wire
