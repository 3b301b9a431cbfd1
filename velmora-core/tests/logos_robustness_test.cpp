// Damage to a valid model, one byte at a time: the decoder must refuse it or produce a record
// that stands on its own (encodes and decodes back to itself). Runs under ASan and UBSan in the
// fuzz build, which turns any out-of-bounds read or oversized allocation into a failure.
#include "logos_sample_model.h"
#include "model/logos_decoder.h"
#include "model/logos_encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

namespace {

using bytes_t = std::vector<std::uint8_t>;

TEST(LogosRobustness, EveryTruncationIsRejected) {
    const bytes_t bytes = core::encode_logos(logos_test::sample_logos());
    ASSERT_TRUE(core::decode_logos(bytes));
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        // A copy of exactly `size` bytes, so that ASan sees any read beyond it.
        const bytes_t prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(core::decode_logos(prefix)) << "prefix of " << size << " bytes";
    }
}

TEST(LogosRobustness, EverySingleByteChangeIsRejectedOrDecodesToASoundRecord) {
    const bytes_t original = core::encode_logos(logos_test::sample_logos());
    std::size_t rejected = 0;
    std::size_t accepted = 0;
    bytes_t damaged = original;
    for (std::size_t at = 0; at < original.size(); ++at) {
        const std::uint8_t was = original[at];
        const std::array<std::uint8_t, 4> replacements{0x00, 0xFF, static_cast<std::uint8_t>(was ^ 0x01),
                                                       static_cast<std::uint8_t>(was ^ 0x80)};
        for (const std::uint8_t value : replacements) {
            if (value == was) continue;
            damaged[at] = value;
            const auto decoded = core::decode_logos(damaged);
            if (!decoded) {
                ++rejected;
                continue;
            }
            ++accepted;
            const auto again = core::decode_logos(core::encode_logos(*decoded));
            ASSERT_TRUE(again) << "byte " << at << " set to " << int{value};
            ASSERT_EQ(*again, *decoded) << "byte " << at << " set to " << int{value};
        }
        damaged[at] = was;
    }
    // Both outcomes must occur, or the sample does not reach the code this test is about.
    EXPECT_GT(rejected, 0u);
    EXPECT_GT(accepted, 0u);
}

}  // namespace
