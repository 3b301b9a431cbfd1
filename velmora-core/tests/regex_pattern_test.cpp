#include "util/regex_pattern.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using aux::char_classes;
using aux::regex_pattern;

struct SearchCase {
    const char* pattern;
    char_classes classes;
    std::string subject;
    bool matches;
};

class RegexSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(RegexSearch, FollowsTheUnicodeRules) {
    const SearchCase& c = GetParam();
    const regex_pattern pattern(c.pattern, c.classes);
    EXPECT_EQ(pattern.search(c.subject), c.matches) << c.pattern << " on " << c.subject;
}

constexpr auto unicode = char_classes::unicode;
constexpr auto ascii = char_classes::ascii;

INSTANTIATE_TEST_SUITE_P(
    Table, RegexSearch,
    testing::Values(
        SearchCase{"[a-z]+", unicode, "123abc", true},
        SearchCase{"^[a-z]+", unicode, "123abc", false},
        // \d is any decimal digit, but no other kind of number.
        SearchCase{"^\\d$", unicode, "7", true},
        SearchCase{"^\\d$", unicode, "\u0667", true},  // Arabic-Indic seven
        SearchCase{"^\\d$", unicode, "\uFF17", true},  // full-width seven
        SearchCase{"^\\d$", unicode, "\u2166", false},  // Roman numeral seven
        SearchCase{"^\\d$", ascii, "\u0667", false},
        // [[:punct:]] as ASCII punctuation needs ASCII classes; Unicode classes take « and ¿ too.
        SearchCase{"[[:punct:]]", ascii, ",", true},
        SearchCase{"[[:punct:]]", ascii, "~", true},
        SearchCase{"[[:punct:]]", ascii, "«", false},
        SearchCase{"[[:punct:]]", ascii, "¿", false},
        SearchCase{"[[:punct:]]", ascii, "\u2014", false},
        SearchCase{"[[:punct:]]", unicode, "«", true},
        // (?i) folds beyond ASCII.
        SearchCase{"(?i)^[АВЕКМНОРСТУХ]+$", unicode, "авекмнорстух", true},
        SearchCase{"(?i)^[АВЕКМНОРСТУХ]+$", ascii, "авекмнорстух", true},
        SearchCase{"(?i)^ς$", unicode, "Σ", true},
        SearchCase{"^[АВЕКМНОРСТУХ]+$", unicode, "авекмнорстух", false},
        // "." is one code point and stops at a line feed only.
        SearchCase{"^a.b$", unicode, "aЖb", true},
        SearchCase{"^a.b$", unicode, "a\rb", true},
        SearchCase{"^a.b$", unicode, "a\u2028b", true},
        SearchCase{"^a.b$", unicode, "a\nb", false},
        SearchCase{"^$", unicode, "", true}));

TEST(RegexPattern, RejectsABadPatternWithTheEnginesMessage) {
    try {
        regex_pattern pattern("([a-z]");
        FAIL() << "compiled";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("([a-z]"), std::string::npos) << e.what();
    }
}

TEST(RegexPattern, SearchesAnEmptyViewWithoutData) {
    const regex_pattern pattern("^$");
    EXPECT_TRUE(pattern.search(std::string_view{}));
}

// More threads than the match-block pool keeps, so blocks are also made and dropped on the way.
TEST(RegexPattern, OneCompiledPatternServesManyThreadsAtOnce) {
    const regex_pattern pattern("(?i)^[АВЕКМНОРСТУХ]\\d{3}");
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 24; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                if (!pattern.search("а123вс") || pattern.search("б123вс")) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
