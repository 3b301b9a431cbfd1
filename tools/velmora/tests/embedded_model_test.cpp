// The model compiled into the program: it decompresses, decodes and installs through core_init.
#include "constants/embedded_model.h"
#include "lib/core_api.h"
#include "model/install_checks.h"
#include "model/logos_decoder.h"
#include "model/logos_encoder.h"
#include "model/zstd_stream.h"
#include "support/small_model.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(EmbeddedModel, IsAStoredModelTheCoreInstalls) {
    const auto stored = switcher::constants::embedded_model();
    const core::decompressed_model decoded = core::decompress_model(stored);
    ASSERT_TRUE(decoded);
    const auto logos = core::decode_logos(decoded.bytes);
    ASSERT_TRUE(logos);
    EXPECT_TRUE(core::is_installable(*logos));

    core_init();
    std::array<char, 129> buffer{};
    std::int32_t length = 128;
    ASSERT_TRUE(core_language_pairs(buffer.data(), &length));
    EXPECT_EQ(length, 17);
    const CandidateText items[2] = {{"ghbdtn", "ru", "en"}, {"привет", "ru", "en"}};
    EXPECT_EQ(core_pick_candidate(items, 2), 1);
    EXPECT_EQ(core_app_behavior("C:\\Program Files\\Adobe\\Reader\\AcroRd32.exe", ""), 0b0100);
}

// Until the full model is built, the built-in one is the test fixture: the committed file must be
// what tools/model-fixture writes today, or the program and the tests judge with different models.
TEST(EmbeddedModel, IsTheCurrentTestFixture) {
    const core::decompressed_model decoded = core::decompress_model(switcher::constants::embedded_model());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.bytes, core::encode_logos(model_support::small_model().logos()))
        << "regenerate it: build/linux/bin/velmora_model_fixture data/model/model.kbm";
}

}  // namespace
