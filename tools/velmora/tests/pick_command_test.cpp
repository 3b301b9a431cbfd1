#include "cli_run.h"
#include "support/model_builder.h"
#include "support/small_model.h"
#include "temp_file.h"

#include <gtest/gtest.h>

namespace {

using cli_test::run;
using cli_test::TempFile;

// The scores below are the small test model's, so these tests name it with --model.
TEST(VelmoraPick, PrintsTheAnswerThenEachWordsVerdict) {
    const TempFile small(model_support::small_model().stored());
    const auto r = run({"pick", "--model", small.path(), "--pair", "ru-en", "ghbdtn", "привет"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "1\nfirst\tScored\t-9\tghbdtn\nsecond\tKnown\t0\tпривет\n");
    EXPECT_EQ(r.err, "");

    const auto plate = run({"pick", "--model", small.path(), "--pair", "en-ru", "--", "hello", "f123dc"});
    EXPECT_EQ(plate.out, "1\nfirst\tKnown\t5\thello\nsecond\tScored\t0\tf123dc\n");

    const auto absent = run({"pick", "--model", small.path(), "--pair", "xx-yy", "ghbdtn", "привет"});
    EXPECT_EQ(absent.out, "255\nfirst\tPairAbsent\t0\tghbdtn\nsecond\tPairAbsent\t0\tпривет\n");
}

TEST(VelmoraPick, AnswersOneLinePerInputLineAndMarksMalformedOnes) {
    const TempFile small(model_support::small_model().stored());
    const std::string input =
        "ghbdtn\tпривет\n"
        "no tab here\n"
        "ababa \tфифиф \r\n"
        "a\tb\tc\n"
        "\n"
        "hello\tруддщ";  // no final line end
    const auto r = run({"pick", "--model", small.path(), "--pair", "ru-en"}, input);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "1\n-\n64\n-\n-\n0\n");
    EXPECT_NE(r.err.find("line 2:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 5:"), std::string::npos) << r.err;

    const auto clean = run({"pick", "--model", small.path(), "--pair", "ru-en"}, "ghbdtn\tпривет\n");
    EXPECT_EQ(clean.code, 0);
    EXPECT_EQ(clean.out, "1\n");
}

TEST(VelmoraPick, UsesAModelFile) {
    model_support::ModelBuilder model;
    model.pair(0, "uk-en").key(model_support::start_key("ghbdsn"), {{0, -3, {}}});
    model.app_rule({"notepad"}, {0x1101});
    for (const auto& bytes : {model.stored(), core::encode_logos(model.logos())}) {
        const TempFile file(bytes);
        const auto r = run({"pick", "--model", file.path(), "--pair", "uk-en", "ghbdsn", "привіт"});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "1\nfirst\tScored\t-3\tghbdsn\nsecond\tScored\t0\tпривіт\n");
    }

    const TempFile damaged(std::vector<std::uint8_t>{0x28, 0xB5, 0x2F, 0xFD, 1, 2, 3});
    const auto r = run({"pick", "--model", damaged.path(), "--pair", "ru-en", "a", "b"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("damaged compressed model (MalformedData)"), std::string::npos) << r.err;

    core::Logos no_rules = model.logos();
    no_rules.appex.reset();
    const TempFile refused(core::encode_logos(no_rules));
    const auto refused_run = run({"pick", "--model", refused.path(), "--pair", "uk-en", "a", "b"});
    EXPECT_EQ(refused_run.code, 1);
    EXPECT_NE(refused_run.err.find("Failed to init classifier: InvalidFormat"), std::string::npos) << refused_run.err;
}

TEST(VelmoraPick, RefusesBadCommandLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"pick", "ghbdtn", "привет"},                   // no pair
        {"pick", "--pair", "ruen", "a", "b"},          // not a pair
        {"pick", "--pair", "ru-en", "one"},            // one word
        {"pick", "--pair", "ru-en", "a", "b", "c"},    // three words
        {"pick", "--pair"},                            // option without value
        {"pick", "--pair", "ru-en", "--fast", "a", "b"},
    };
    for (const auto& args : bad) {
        const auto r = run(args);
        EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: velmora pick"), std::string::npos);
    }
    const auto help = run({"pick", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("FIRST<TAB>SECOND"), std::string::npos);
}

}  // namespace
