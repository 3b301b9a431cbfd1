#pragma once
// The read-only string-to-number index behind the classifier and the application rules: a
// directed acyclic word graph packed into a double array of 32-bit units (see "dawg_lite/unit.h"
// for the layout), with a 31-bit value on every key.
//
// Image: u32 LE declared unit count, then u32 LE units to the end of the image. The declared
// count is kept for inspection only; every bound comes from the units actually present, so a
// damaged image can give wrong answers but never a read outside the array. The unit array is
// immutable after loading and may be read from several threads at once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dawg_lite {

class DawgDictionary {
public:
    // Loads an image: u32 LE declared unit count, then u32 LE units to the end; 1-3 trailing bytes ignored.
    // Returns std::nullopt when the image is shorter than 4 bytes.
    static std::optional<DawgDictionary> load(std::span<const std::uint8_t> image);

    // Values of the keys that are prefixes of `bytes`, shortest key first. Takes any bytes; a NUL
    // byte never continues a key.
    std::vector<std::uint32_t> prefix_values(std::string_view bytes) const;

    // For every byte offset of `bytes` in order, the prefix_values of the bytes from there on, all
    // appended: a key found at several offsets is reported once per offset.
    std::vector<std::uint32_t> substring_values(std::string_view bytes) const;

    // Allocation-free forms for the keystroke path: append to `out` (not cleared).
    void append_prefix_values(std::string_view bytes, std::vector<std::uint32_t>& out) const;
    void append_substring_values(std::string_view bytes, std::vector<std::uint32_t>& out) const;

    // The unit count written at the head of the image, whatever the image really holds.
    std::uint32_t declared_unit_count() const noexcept;
    // The units loaded; 0 for a 4-byte image (no root, every query answers nothing).
    std::size_t unit_count() const noexcept;

private:
    DawgDictionary(std::vector<std::uint32_t> units, std::uint32_t declared_unit_count) noexcept;

    std::vector<std::uint32_t> units_;
    std::uint32_t declared_unit_count_ = 0;
};

}  // namespace dawg_lite
