#pragma once
// Bounds-checked reads of a module image by virtual address.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace libkeyboard {

// A module image as the tables inside it address it: `bytes` lie at virtual address `base`.
// On Windows that is a loaded DLL's memory; natively a PE file mapped into a buffer at its
// preferred base. Every read checks that it lies wholly inside the image and raises
// layout_error (error_invalid_data) when it does not, so damaged pointers never touch memory
// outside the image. The view does not own the bytes.
class image_view {
public:
    image_view() = default;
    image_view(std::uint64_t base, std::span<const std::byte> bytes) noexcept : base_(base), bytes_(bytes) {}

    std::uint64_t base() const noexcept { return base_; }
    std::uint64_t size() const noexcept { return bytes_.size(); }

    // True when [va, va + length) lies inside the image.
    bool contains(std::uint64_t va, std::uint64_t length) const noexcept;

    // Little-endian reads; the address needs no alignment.
    std::uint8_t read_u8(std::uint64_t va) const;
    std::uint16_t read_u16(std::uint64_t va) const;
    std::uint32_t read_u32(std::uint64_t va) const;
    std::uint64_t read_u64(std::uint64_t va) const;

    // The `length` bytes at `va`.
    std::span<const std::byte> bytes_at(std::uint64_t va, std::uint64_t length) const;

    // The NUL-terminated byte string at `va`, at most `max_length` bytes before the NUL; raises
    // when no NUL comes within that bound or before the image ends.
    std::string read_c_string(std::uint64_t va, std::size_t max_length) const;

private:
    std::uint64_t read_le(std::uint64_t va, unsigned width) const;

    std::uint64_t base_ = 0;
    std::span<const std::byte> bytes_;
};

}  // namespace libkeyboard
