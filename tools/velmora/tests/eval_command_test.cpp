#include "cli_run.h"
#include "decider_test_model.h"
#include "eval_command.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using cli_test::run;

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

nlohmann::json last_line_json(const std::string& out) {
    std::string text = out;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return nlohmann::json::parse(text.substr(text.rfind('\n') + 1));
}

TEST(VelmoraEval, MatchesTheWordsOfALineOutOfStepInOrder) {
    using velmora_tool::left_for_each_word;
    const std::u16string gone = u"(line out of step)";
    struct Case {
        std::vector<std::u16string> meant, left, expected;
    };
    const Case cases[] = {
        // In step: taken as it is, differences and all.
        {{u"a", u"b", u"c"}, {u"a", u"x", u"c"}, {u"a", u"x", u"c"}},
        // A lost space joins two words: only those two are out of step.
        {{u"dream;", u"it", u"is", u"so"}, {u"dream;it", u"is", u"so"}, {gone, gone, u"is", u"so"}},
        // A word split in two, and words dropped.
        {{u"ab", u"c"}, {u"a", u"b", u"c"}, {gone, u"c"}},
        {{u"a", u"b"}, {}, {gone, gone}},
    };
    for (const Case& c : cases) EXPECT_EQ(left_for_each_word(c.meant, c.left), c.expected);
}

// привет and мир are known with their wrong-layout renderings; дом and я are not known, so
// typed with English on they stay (misses); руддщ reads as hello and gets "corrected" (a false
// correction, and a miss since typed with English on it is hello already); the Latin word has
// no Russian keys and 123 no letters.
TEST(VelmoraEval, CountsFalseCorrectionsAndMissesPerWordLength) {
    const cli_test::DeciderModelFile model;
    const cli_test::TempFile corpus(bytes("привет мир\r\nдом я hello руддщ 123\n\n"));
    const auto result = run(model.with({"eval", "--pair", "ru-en", "--lang", "ru", corpus.path(), "--show", "5"}));
    ASSERT_EQ(result.code, 0) << result.err;

    const nlohmann::json summary = last_line_json(result.out);
    EXPECT_EQ(summary["pair"], "ru-en");
    EXPECT_EQ(summary["lang"], "ru");
    EXPECT_EQ(summary["words"], 5);
    EXPECT_EQ(summary["skipped"], 1);
    EXPECT_EQ(summary["false_corrections"], 1);
    EXPECT_EQ(summary["missed"], 3);
    EXPECT_DOUBLE_EQ(summary["fc_rate"].get<double>(), 0.2);
    EXPECT_DOUBLE_EQ(summary["miss_rate"].get<double>(), 0.6);
    const struct {
        const char* bucket;
        int words, false_corrections, missed;
    } buckets[] = {{"1-2", 1, 0, 1}, {"3-4", 2, 0, 1}, {"5+", 2, 1, 1}};
    for (const auto& b : buckets) {
        const auto& counts = summary["buckets"][b.bucket];
        EXPECT_EQ(counts["words"], b.words) << b.bucket;
        EXPECT_EQ(counts["false_corrections"], b.false_corrections) << b.bucket;
        EXPECT_EQ(counts["missed"], b.missed) << b.bucket;
    }
    // The examples name the word, what was typed, and what was left.
    EXPECT_NE(result.out.find("руддщ  ->  hello"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("дом  typed ljv  ->  ljv"), std::string::npos) << result.out;
}

TEST(VelmoraEval, TheOtherLanguageOfThePairWorksTheSameWay) {
    const cli_test::DeciderModelFile model;
    const cli_test::TempFile corpus(bytes("hello world, hi\n"));
    const auto result = run(model.with({"eval", "--pair", "ru-en", "--lang", "en", corpus.path(), "--show", "3"}));
    ASSERT_EQ(result.code, 0) << result.err;
    const nlohmann::json summary = last_line_json(result.out);
    EXPECT_EQ(summary["words"], 3);
    EXPECT_EQ(summary["false_corrections"], 0);
    // "world," is corrected before its comma is typed; "hi" is unknown, so рш stays.
    EXPECT_EQ(summary["missed"], 1);
    EXPECT_NE(result.out.find("hi  typed рш  ->  рш"), std::string::npos) << result.out;
}

TEST(VelmoraEval, RejectsWhatItCannotWorkWith) {
    const cli_test::DeciderModelFile model;
    const cli_test::TempFile corpus(bytes("привет\n"));
    EXPECT_EQ(run(model.with({"eval", "--pair", "ru-en", corpus.path()})).code, 2);                      // no --lang
    EXPECT_EQ(run(model.with({"eval", "--pair", "ru-en", "--lang", "de", corpus.path()})).code, 2);      // not in pair
    EXPECT_EQ(run(model.with({"eval", "--pair", "ru-en", "--lang", "ru", corpus.path(), "--show", "x"})).code, 2);
    const auto missing = run(model.with({"eval", "--pair", "ru-en", "--lang", "ru", "/nonexistent/text"}));
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
}

}  // namespace
