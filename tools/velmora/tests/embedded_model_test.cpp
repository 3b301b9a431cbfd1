// The model compiled into the program: it decompresses, decodes and installs through core_init.
#include "constants/embedded_model.h"
#include "lib/core_api.h"
#include "model/install_checks.h"
#include "model/logos_decoder.h"
#include "model/logos_encoder.h"
#include "model/zstd_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <map>
#include <string>

namespace {

TEST(EmbeddedModel, IsAStoredModelTheCoreInstalls) {
    const auto stored = switcher::constants::embedded_model();
    const core::decompressed_model decoded = core::decompress_model(stored);
    ASSERT_TRUE(decoded);
    const auto logos = core::decode_logos(decoded.bytes);
    ASSERT_TRUE(logos);
    EXPECT_TRUE(core::is_installable(*logos));
    // The shipped model is rebuilt by scripts/build-model; it must stay small enough to ship.
    EXPECT_LE(stored.size(), std::size_t{3} * 1024 * 1024);
    ASSERT_TRUE(logos->kbm);
    EXPECT_EQ(logos->kbm->pairs, (std::map<std::uint32_t, std::string>{{0, "ru-en"}, {1, "el-en"}, {2, "ru-de"}}));

    core_init();
    std::array<char, 129> buffer{};
    std::int32_t length = 128;
    ASSERT_TRUE(core_language_pairs(buffer.data(), &length));
    EXPECT_EQ(length, 17);
}

// Words any usable model gets right in each pair, both ways round: the first text is the one meant.
TEST(EmbeddedModel, PicksTheMeantRenderingOfPlainWords) {
    core_init();
    struct Case {
        const char* meant;
        const char* typed;
        const char* lang1;
        const char* lang2;
    };
    const Case cases[] = {
        {"привет ", "ghbdtn ", "ru", "en"}, {"hello ", "руддщ ", "ru", "en"},
        {"спасибо ", "cgfcb,j ", "ru", "en"}, {"weather ", "цуферук ", "ru", "en"},
        {"καλημέρα ", "kalhm;era ", "el", "en"}, {"world ", "ςορλδ ", "el", "en"},
        {"привет ", "ghbdtn ", "ru", "de"}, {"schön ", "ысржт ", "ru", "de"},
    };
    for (const Case& c : cases) {
        const CandidateText meant_first[2] = {{c.meant, c.lang1, c.lang2}, {c.typed, c.lang1, c.lang2}};
        const CandidateText meant_second[2] = {{c.typed, c.lang1, c.lang2}, {c.meant, c.lang1, c.lang2}};
        EXPECT_EQ(core_pick_candidate(meant_first, 2), 0) << c.meant;
        EXPECT_EQ(core_pick_candidate(meant_second, 2), 1) << c.meant;
    }
}

// Correction stays off in a terminal and everything stays off in a password manager.
TEST(EmbeddedModel, KeepsCorrectionOutOfTerminalsAndPasswordManagers) {
    core_init();
    EXPECT_EQ(core_app_behavior("C:\\Windows\\System32\\cmd.exe", "Command Prompt|") & 0b0001, 0b0001);
    EXPECT_EQ(core_app_behavior("C:\\Program Files\\KeePassXC\\KeePassXC.exe", ""), 0b1111);
    EXPECT_EQ(core_app_behavior("C:\\Windows\\notepad.exe", "Untitled - Notepad|"), 0);
}

}  // namespace
