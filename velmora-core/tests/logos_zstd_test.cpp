#include "logos_sample_model.h"
#include "model/logos_encoder.h"
#include "model/zstd_stream.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using bytes_t = std::vector<std::uint8_t>;

// Compressible but not trivial: a repeating text with a counter woven in.
bytes_t patterned(std::size_t size) {
    bytes_t out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
    return out;
}

bytes_t concat(bytes_t a, const bytes_t& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool is_malformed(const core::decompressed_model& result) {
    return !result && result.error == core::ModelError::MalformedData && result.bytes.empty();
}

class LogosZstdRoundTrip : public testing::TestWithParam<bytes_t> {};

TEST_P(LogosZstdRoundTrip, DecompressesWhatWasCompressed) {
    const bytes_t& decoded = GetParam();
    const bytes_t stored = core::compress_model(decoded);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(core::compress_model(decoded), stored) << "compression must be deterministic";
    const core::decompressed_model result = core::decompress_model(stored);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.bytes, decoded);
}

INSTANTIATE_TEST_SUITE_P(Table, LogosZstdRoundTrip,
                         testing::Values(bytes_t{}, bytes_t{0x42}, core::encode_logos(logos_test::sample_logos()),
                                         // several times the decoder's output step, so the buffer grows
                                         patterned(3 * 1024 * 1024 + 17)));

TEST(LogosZstd, ReadsEveryFrameToTheEnd) {
    const bytes_t first = core::encode_logos(logos_test::sample_logos());
    const bytes_t second = patterned(300000);
    const bytes_t stored = concat(concat(core::compress_model(first, 3), core::compress_model(second, 1)),
                                  core::compress_model({}, 1));
    const core::decompressed_model result = core::decompress_model(stored);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.bytes, concat(first, second));
}

TEST(LogosZstd, EveryTruncationIsMalformed) {
    const bytes_t decoded = core::encode_logos(logos_test::sample_logos());
    // Two frames, so that a cut right after the first complete frame is covered as well.
    const bytes_t stored = concat(core::compress_model(decoded), core::compress_model(decoded));
    for (std::size_t size = 0; size < stored.size(); ++size) {
        const bytes_t prefix(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(size));
        const core::decompressed_model result = core::decompress_model(prefix);
        if (size == stored.size() / 2) {
            // Exactly one whole frame: a valid stream in its own right.
            ASSERT_TRUE(result);
            EXPECT_EQ(result.bytes, decoded);
        } else {
            EXPECT_TRUE(is_malformed(result)) << "prefix of " << size << " bytes";
        }
    }
}

TEST(LogosZstd, GarbageIsMalformed) {
    const std::string_view text = "model.kbm, but not compressed";
    const bytes_t garbage(text.begin(), text.end());
    EXPECT_TRUE(is_malformed(core::decompress_model(garbage)));
    EXPECT_TRUE(is_malformed(core::decompress_model(core::encode_logos(logos_test::sample_logos()))));
    // A valid frame followed by junk: the junk is not a frame.
    EXPECT_TRUE(is_malformed(core::decompress_model(concat(core::compress_model(garbage), garbage))));
}

TEST(LogosZstd, DamagedContentFailsTheChecksum) {
    const bytes_t decoded = patterned(200000);
    bytes_t stored = core::compress_model(decoded, 1);
    stored.at(stored.size() - 2) ^= 0x10;  // inside the trailing checksum
    EXPECT_TRUE(is_malformed(core::decompress_model(stored)));
}

TEST(LogosZstd, OutputIsBoundedByMaxSize) {
    const std::size_t size = 1024 * 1024;
    const bytes_t stored = core::compress_model(patterned(size), 1);
    EXPECT_TRUE(core::decompress_model(stored, size));
    EXPECT_TRUE(is_malformed(core::decompress_model(stored, size - 1)));
    EXPECT_TRUE(is_malformed(core::decompress_model(stored, 0)));

    // Each frame fits, together they do not.
    const bytes_t half = core::compress_model(patterned(size / 2 + 1), 1);
    EXPECT_TRUE(is_malformed(core::decompress_model(concat(half, half), size)));

    // A bomb: 100 MiB of zeros compress to a few kilobytes.
    const bytes_t bomb = core::compress_model(bytes_t(100 * 1024 * 1024, 0), 1);
    ASSERT_LT(bomb.size(), 100000u);
    EXPECT_TRUE(is_malformed(core::decompress_model(bomb)));
}

}  // namespace
