/*
 * Tests image_view, which reads little-endian integers and NUL-terminated strings from a byte span
 * placed at a virtual base address. Each test builds a view over a fixed array and checks that
 * reads inside it return the expected values, while reads that leave the span throw layout_error,
 * including near the top of the 64-bit address space.
 */
#include "libkeyboard/image_view.h"
#include "libkeyboard/layout_error.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace {

using libkeyboard::image_view;
using libkeyboard::layout_error;

const std::array<std::byte, 8> sample_bytes{std::byte{0x11}, std::byte{0x22}, std::byte{0x33}, std::byte{0x44},
                                     std::byte{0x55}, std::byte{0x66}, std::byte{0x77}, std::byte{0x88}};

TEST(LibkeyboardImageView, ReadsLittleEndianValuesAtVirtualAddresses) {
    const image_view view(0x1000, sample_bytes);
    EXPECT_EQ(view.read_u8(0x1000), 0x11);
    // Bytes at offsets 1 and 2 (0x22, 0x33) combine low byte first into 0x3322.
    EXPECT_EQ(view.read_u16(0x1001), 0x3322);
    EXPECT_EQ(view.read_u32(0x1004), 0x88776655u);
    EXPECT_EQ(view.read_u64(0x1000), 0x8877665544332211u);
}

TEST(LibkeyboardImageView, EveryReadThatLeavesTheImageIsAnError) {
    const image_view view(0x1000, sample_bytes);
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    EXPECT_THROW(view.read_u8(0x0FFF), layout_error);
    EXPECT_THROW(view.read_u8(0x1008), layout_error);
    EXPECT_THROW(view.read_u16(0x1007), layout_error);
    EXPECT_THROW(view.read_u32(0x1005), layout_error);
    EXPECT_THROW(view.read_u64(0x1001), layout_error);
    // max - 3 plus eight bytes would wrap past zero, and the read must still be refused.
    EXPECT_THROW(view.read_u64(max - 3), layout_error);
    EXPECT_THROW(view.bytes_at(0x1004, max), layout_error);
    EXPECT_FALSE(view.contains(0x1001, max));
    // An empty range that starts at the end address counts as contained.
    EXPECT_TRUE(view.contains(0x1008, 0));

    // Base max - 7 puts the last byte exactly at max, so a one-byte read there succeeds but a
    // two-byte read would pass the top.
    const image_view at_top(max - 7, sample_bytes);
    EXPECT_EQ(at_top.read_u8(max), 0x88);
    EXPECT_THROW(at_top.read_u16(max), layout_error);
}

TEST(LibkeyboardImageView, StringsEndAtTheirNulWithinTheBoundAndTheImage) {
    const std::array<std::byte, 6> text{std::byte{'a'}, std::byte{'b'}, std::byte{0}, std::byte{'c'},
                                        std::byte{'d'}, std::byte{'e'}};
    const image_view view(0x2000, text);
    EXPECT_EQ(view.read_c_string(0x2000, 8), "ab");
    EXPECT_EQ(view.read_c_string(0x2002, 8), "");
    EXPECT_THROW(view.read_c_string(0x2000, 1), layout_error);  // longer than the bound
    EXPECT_THROW(view.read_c_string(0x2003, 8), layout_error);  // the image ends first
    // 0x2006 is one past the last byte.
    EXPECT_THROW(view.read_c_string(0x2006, 8), layout_error);
}

}  // namespace
