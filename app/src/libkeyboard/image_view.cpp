#include "libkeyboard/image_view.h"

#include "libkeyboard/layout_error.h"

#include <fmt/format.h>

namespace libkeyboard {

bool image_view::contains(std::uint64_t va, std::uint64_t length) const noexcept {
    if (va < base_) return false;
    const std::uint64_t offset = va - base_;
    return length <= bytes_.size() && offset <= bytes_.size() - length;
}

std::span<const std::byte> image_view::bytes_at(std::uint64_t va, std::uint64_t length) const {
    if (!contains(va, length)) {
        throw layout_error(error_invalid_data,
                           fmt::format("{} bytes at 0x{:X} lie outside the image 0x{:X}..0x{:X}", length, va, base_,
                                       base_ + bytes_.size()));
    }
    return bytes_.subspan(static_cast<std::size_t>(va - base_), static_cast<std::size_t>(length));
}

std::uint64_t image_view::read_le(std::uint64_t va, unsigned width) const {
    const auto bytes = bytes_at(va, width);
    std::uint64_t value = 0;
    for (unsigned i = width; i-- > 0;) value = (value << 8) | std::to_integer<std::uint64_t>(bytes[i]);
    return value;
}

std::uint8_t image_view::read_u8(std::uint64_t va) const { return static_cast<std::uint8_t>(read_le(va, 1)); }
std::uint16_t image_view::read_u16(std::uint64_t va) const { return static_cast<std::uint16_t>(read_le(va, 2)); }
std::uint32_t image_view::read_u32(std::uint64_t va) const { return static_cast<std::uint32_t>(read_le(va, 4)); }
std::uint64_t image_view::read_u64(std::uint64_t va) const { return read_le(va, 8); }

std::string image_view::read_c_string(std::uint64_t va, std::size_t max_length) const {
    bytes_at(va, 1);  // raises when `va` is outside
    // Everything from `va` to the image end: no address arithmetic can wrap past it.
    const auto rest = bytes_.subspan(static_cast<std::size_t>(va - base_));
    std::string text;
    for (std::size_t i = 0; i < rest.size() && i <= max_length; ++i) {
        const char c = static_cast<char>(rest[i]);
        if (c == '\0') return text;
        text.push_back(c);
    }
    throw layout_error(error_invalid_data,
                       fmt::format("the name at 0x{:X} has no end within {} bytes or the image", va, max_length));
}

}  // namespace libkeyboard
