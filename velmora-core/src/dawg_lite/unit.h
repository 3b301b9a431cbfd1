#pragma once
// One 32-bit unit of a dictionary image, shared by the reader and the builder so that both
// agree on every bit:
//
//   bits 0..7   label: the byte of the transition that leads into this unit
//   bit  8      the node ends a key; its value sits in the unit at (index XOR offset)
//   bit  9      the offset field counts 256-unit steps (for offsets of 2^21 and more)
//   bits 10..30 offset field
//   bit  31     leaf: the unit holds a value (bits 0..30) and is never a transition target
//
// From node i, byte b leads to j = i XOR offset(units[i]) XOR b when label(units[j]) == b.

#include <cstdint>
#include <optional>

namespace dawg_lite::unit {

inline constexpr std::uint32_t leaf_bit = 0x8000'0000u;
inline constexpr std::uint32_t has_value_bit = 0x100u;
inline constexpr std::uint32_t extension_bit = 0x200u;
inline constexpr std::uint32_t label_mask = leaf_bit | 0xFFu;
inline constexpr std::uint32_t value_mask = 0x7FFF'FFFFu;
inline constexpr unsigned offset_shift = 10;
// The field has 21 bits (the leaf bit is above it): offsets up to here are stored as they are,
// larger ones only as multiples of 256 in the extended form, which ends at 2^29.
inline constexpr std::uint32_t plain_offset_limit = 1u << 21;
inline constexpr std::uint32_t offset_limit = plain_offset_limit << 8;

constexpr std::uint32_t label(std::uint32_t u) noexcept { return u & label_mask; }
constexpr bool has_value(std::uint32_t u) noexcept { return (u & has_value_bit) != 0; }
constexpr std::uint32_t offset(std::uint32_t u) noexcept {
    return (u & extension_bit) != 0 ? (u >> offset_shift) << 8 : u >> offset_shift;
}
constexpr std::uint32_t value(std::uint32_t u) noexcept { return u & value_mask; }

// True when `offset` has an encoding: any value below 2^21, or a multiple of 256 below 2^29.
constexpr bool is_encodable_offset(std::uint32_t offset) noexcept {
    return offset < plain_offset_limit || (offset < offset_limit && (offset & 0xFFu) == 0);
}

// The unit of a node reached by `label` (1..255); nullopt when `offset` cannot be encoded.
constexpr std::optional<std::uint32_t> make_node(std::uint8_t label, bool ends_key, std::uint32_t offset) noexcept {
    if (!is_encodable_offset(offset)) return std::nullopt;
    const std::uint32_t flags = label | (ends_key ? has_value_bit : 0u);
    if (offset < plain_offset_limit) return flags | (offset << offset_shift);
    return flags | extension_bit | ((offset >> 8) << offset_shift);
}

constexpr std::uint32_t make_leaf(std::uint32_t value) noexcept { return leaf_bit | (value & value_mask); }

}  // namespace dawg_lite::unit
