#include "util/word_tests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct BoolCase {
    std::string text;
    bool expected;
};

// Test names carry the text; bytes that are not printable ASCII appear as \xNN.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x20 && value < 0x7F) {
            out += byte;
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[value >> 4];
            out += hex[value & 0xF];
        }
    }
    return out;
}

void PrintTo(const BoolCase& c, std::ostream* out) { *out << '"' << escaped(c.text) << "\" -> " << c.expected; }

class SeparatorEnd : public testing::TestWithParam<BoolCase> {};
TEST_P(SeparatorEnd, IsTabLineFeedReturnSpaceOrHyphen) {
    EXPECT_EQ(aux::ends_with_separator(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, SeparatorEnd,
                         testing::Values(BoolCase{"a\t", true}, BoolCase{"a\n", true}, BoolCase{"a\r", true},
                                         BoolCase{"a ", true}, BoolCase{"a-", true}, BoolCase{"-", true},
                                         BoolCase{"", false}, BoolCase{"a", false}, BoolCase{"a_", false},
                                         BoolCase{"a\u00A0", false}, BoolCase{"a\u2010", false}));

class WordReady : public testing::TestWithParam<BoolCase> {};
TEST_P(WordReady, NeedsASeparatorOrThreeCharactersWithoutALaterCapital) {
    EXPECT_EQ(aux::word_ready(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Table, WordReady,
    testing::Values(BoolCase{"ab", false}, BoolCase{"abc", true}, BoolCase{"aBc", false}, BoolCase{"aBc ", true},
                    BoolCase{"Abc", true}, BoolCase{"", false}, BoolCase{"a-", true}, BoolCase{"пр", false},
                    BoolCase{"при", true}, BoolCase{"Привет", true}, BoolCase{"прИвет", false},
                    BoolCase{"ПРИВЕТ", false}, BoolCase{"ПРИВЕТ\t", true}, BoolCase{"λόγοΣ", false},
                    BoolCase{"Λόγος", true},
                    // Uppercase beyond the letter category; a title-case digraph is not upper case.
                    BoolCase{"aⒶb", false}, BoolCase{"aǅb", true},
                    // The length counts characters, not bytes.
                    BoolCase{"жж", false},
                    // Invalid UTF-8 is never ready, whatever it ends with.
                    BoolCase{"abc\xFF", false}, BoolCase{"\xFF ", false}));

struct CapitalCase {
    std::string word;
    std::optional<std::size_t> position;
};
void PrintTo(const CapitalCase& c, std::ostream* out) { *out << '"' << escaped(c.word) << '"'; }

class DoubleCapital : public testing::TestWithParam<CapitalCase> {};
TEST_P(DoubleCapital, FindsTwoCapitalsBeforeALowerCaseLetter) {
    EXPECT_EQ(aux::double_capital(GetParam().word), GetParam().position);
}
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleCapital,
    testing::Values(CapitalCase{"HEllo", 1}, CapitalCase{"(HEllo", 2}, CapitalCase{"\"(HEllo", 3},
                    CapitalCase{"HEl", 1}, CapitalCase{"ПРивет", 1}, CapitalCase{"((ΛΌγος", 3},
                    CapitalCase{"ÀÉa", 1}, CapitalCase{"HELLO", std::nullopt}, CapitalCase{"HE", std::nullopt},
                    CapitalCase{"((HE", std::nullopt}, CapitalCase{"((", std::nullopt},
                    CapitalCase{"", std::nullopt}, CapitalCase{"hEllo", std::nullopt},
                    CapitalCase{"HE1lo", std::nullopt}, CapitalCase{"«HEllo", std::nullopt},
                    CapitalCase{"HEl\xFF", std::nullopt}));

class PlateCyrillic : public testing::TestWithParam<BoolCase> {};
TEST_P(PlateCyrillic, MatchesAPlateAtTheStart) { EXPECT_EQ(aux::is_plate_cyrillic(GetParam().text), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(
    Table, PlateCyrillic,
    testing::Values(BoolCase{"а123вс", true}, BoolCase{"А123ВС", true}, BoolCase{"ав123с", true},
                    BoolCase{"ав123", true}, BoolCase{"1234ав", true}, BoolCase{"ав1234", true},
                    BoolCase{"а123вс77", true},
                    BoolCase{"а\u0661\u0662\u0663вс", true},  // Arabic-Indic digits
                    BoolCase{"а\uFF11\uFF12\uFF13вс", true},  // full-width digits
                    BoolCase{"a123bc", false},                 // Latin look-alikes
                    BoolCase{"б123вс", false}, BoolCase{"а12вс", false}, BoolCase{" а123вс", false},
                    BoolCase{"", false}, BoolCase{"а123в\xFF", false}));

class PlateLatin : public testing::TestWithParam<BoolCase> {};
TEST_P(PlateLatin, TakesFiveToSevenCharactersOfLettersAndDigits) {
    EXPECT_EQ(aux::is_plate_latin(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Table, PlateLatin,
    testing::Values(BoolCase{"f123dc", true}, BoolCase{"a12bc", true}, BoolCase{"ab1234c", true},
                    BoolCase{"12ab34", true}, BoolCase{" f123dc\u00A0", true},
                    BoolCase{"a12b", false},       // 4 characters
                    BoolCase{"ab1234cd", false},   // 8 characters
                    BoolCase{"hello", false}, BoolCase{"f1dcx", false}, BoolCase{"f1dc5", true},
                    BoolCase{"ав123x1", false},    // a Cyrillic plate is never a Latin one
                    BoolCase{"f\u0661\u0662\u0663dc", false},  // [0-9] is ASCII only here
                    BoolCase{"f123d\xFF", false}));

class MixedToken : public testing::TestWithParam<BoolCase> {};
TEST_P(MixedToken, TellsIdentifiersFromMistypedWords) {
    EXPECT_EQ(aux::is_mixed_token(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Table, MixedToken,
    testing::Values(BoolCase{"RiverSide7", true},    // capital after the first character, and a digit
                    BoolCase{"Riversid9", false},    // its only capital is the first character
                    BoolCase{"riverside", false}, BoolCase{"ghjcg/Ktybyf", false}, BoolCase{"ek/Ktybyf", false},
                    BoolCase{"J/R/Njkrby", false}, BoolCase{"GHBDTN!!", false}, BoolCase{"Ghbdtn?!", false},
                    BoolCase{"ab12cd34", true},      // digits, letters, digits
                    BoolCase{"Hello,world1", true},  // punctuation, digit and capital
                    BoolCase{"Hello«world1", false}, // « is no ASCII punctuation
                    BoolCase{"Hello,world\u0661", true},
                    BoolCase{"ПRiverside7", true},   // "." before the capital is one whole character
                    BoolCase{"rivers\u0661de", false},
                    BoolCase{"riverSide\u0661", true},
                    BoolCase{"ab\u0661\u0662cd\u0663\u0664", false},
                    BoolCase{"aB1", false}, BoolCase{"aBcdef1", false},  // fewer than 8 characters
                    BoolCase{"aBcdefg1", true}, BoolCase{"12345678", false}, BoolCase{"ПРИВЕТ123", false},
                    BoolCase{"RiverSide7\xFF", false}));

// The patterns are compiled on first use; several threads getting there together must all see
// them whole.
TEST(WordTests, GiveTheSameAnswersFromManyThreadsStartingTogether) {
    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < 200; ++i) {
                if (!aux::is_mixed_token("RiverSide7") || aux::is_mixed_token("riverside")) ++wrong;
                if (!aux::is_plate_cyrillic("а123вс") || !aux::is_plate_latin("f123dc")) ++wrong;
            }
        });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
