/*
 * Tests the core's C entry points and the installation and startup code behind them. Every entry
 * reads one process-wide installed model, so the CoreApi fixture installs the small model before
 * each test. A model may be reinstalled while other threads query it, and a failed installation
 * must leave the previous model answering. Null pointers, wrong counts, text that is not UTF-8 and
 * a process with no model yet must all get fixed answers.
 */
#include "lib/core_api.h"

#include "lib/app_rules.h"
#include "lib/core_startup.h"
#include "lib/model_install.h"
#include "support/model_builder.h"
#include "support/small_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using model_support::ModelBuilder;

// Encoded once and reused, since several tests install the same bytes many times.
const std::vector<std::uint8_t>& small_model_stored() {
    static const std::vector<std::uint8_t> stored = model_support::small_model().stored();
    return stored;
}

// install_stored_model returns an error only when it fails, so an empty result means the model is
// in place.
void install_small_model() {
    ASSERT_FALSE(core::install_stored_model(small_model_stored()));
}

// Both records carry the same language codes. Only the first record's codes are read, as a test
// below checks.
unsigned pick(const char* first, const char* second, const char* lang1 = "ru", const char* lang2 = "en") {
    const CandidateText items[2] = {{first, lang1, lang2}, {second, lang1, lang2}};
    return core_pick_candidate(items, 2);
}

// length goes in as the capacity and comes back as the byte count written. The buffer is
// pre-filled with '#' so that any write past that count shows. A negative capacity must come back
// as 0.
std::string language_pairs(std::int32_t capacity, std::int32_t* written = nullptr) {
    std::array<char, 256> buffer;
    buffer.fill('#');
    std::int32_t length = capacity;
    EXPECT_TRUE(core_language_pairs(buffer.data(), &length));
    if (written != nullptr) *written = length;
    EXPECT_GE(length, 0);
    EXPECT_LE(length, std::max(capacity, 0));
    // Nothing is written past the reported length.
    EXPECT_EQ(buffer[static_cast<std::size_t>(length)], '#');
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// Splits on the '\x01' that separates names. An empty list gives no names, not one empty name.
std::vector<std::string> split_names(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size() && !list.empty()) {
        const std::size_t end = std::min(list.find('\x01', start), list.size());
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

class CoreApi : public testing::Test {
protected:
    // Every test starts from the small model, even after an earlier test installed a different
    // one.
    void SetUp() override { install_small_model(); }
};

struct PickCase {
    const char* first;
    const char* second;
    const char* lang1;
    const char* lang2;
    unsigned expected;
};

class CorePick : public CoreApi, public testing::WithParamInterface<PickCase> {};

TEST_P(CorePick, AnswersWithTheChosenCandidate) {
    const PickCase& c = GetParam();
    EXPECT_EQ(pick(c.first, c.second, c.lang1, c.lang2), c.expected) << c.first << " / " << c.second;
}

// Each row gives two renderings and the pair codes of the first record. The rows show the pair
// matched in either order and a pair of identical texts answered with 0.
INSTANTIATE_TEST_SUITE_P(
    SmallModel, CorePick,
    testing::Values(PickCase{"ghbdtn", "привет", "ru", "en", 1}, PickCase{"привет", "ghbdtn", "en", "ru", 0},
                    PickCase{"hello", "руддщ", "en", "ru", 0}, PickCase{"hello", "hello", "ru", "en", 0},
                    PickCase{"рфддщ", "hallo", "ru", "de", 1}, PickCase{"kalhm", "καλημ", "el", "en", 1},
                    PickCase{"ababa ", "фифиф ", "ru", "en", 64}, PickCase{"qqq", "ййй", "ru", "en", 255},
                    PickCase{"ghbdtn", "привет", "xx", "yy", 255},
                    // Plate numbers decide without the model: kept as typed, or the rendering
                    // that looks like one.
                    PickCase{"а123вс", "f123ds", "ru", "en", 0}, PickCase{"ghbdtn", "А123ВС", "ru", "en", 1},
                    PickCase{"hello", "f123dc", "ru", "en", 1}, PickCase{"f123dc", "hello", "ru", "en", 0}));

TEST_F(CoreApi, PickJudgesExactlyTwoCandidatesAndReadsThePairOfTheFirst) {
    const CandidateText items[3] = {{"ghbdtn", "ru", "en"}, {"привет", "\xff", nullptr}, {"x", "ru", "en"}};
    // The second record's language codes are invalid, yet the answer is still the model's choice.
    EXPECT_EQ(core_pick_candidate(items, 2), 1);  // the second record's codes are not read
    // Only a count of exactly 2 is judged: -1, 0, 1 and 3 all answer 0, as a null array does.
    for (const std::int32_t count : {-1, 0, 1, 3}) EXPECT_EQ(core_pick_candidate(items, count), 0) << count;
    EXPECT_EQ(core_pick_candidate(nullptr, 2), 0);
}

struct BehaviorCase {
    const char* application;
    const char* titles;
    unsigned expected;
};

class CoreAppBehavior : public CoreApi, public testing::WithParamInterface<BehaviorCase> {};

TEST_P(CoreAppBehavior, CombinesTheActionsOfEveryFragment) {
    const BehaviorCase& c = GetParam();
    EXPECT_EQ(core_app_behavior(c.application, c.titles), c.expected)
        << (c.application ? c.application : "(null)") << " | " << (c.titles ? c.titles : "(null)");
}

// An empty or null path and title answer 0. The last two rows show the acrord32 path clearing the
// bit the AndroidStudio title sets, once an invalid path is counted as empty.
INSTANTIATE_TEST_SUITE_P(
    SmallModel, CoreAppBehavior,
    testing::Values(BehaviorCase{"", "", 0}, BehaviorCase{nullptr, nullptr, 0},
                    // Letters turn bit 2 on (action 4); acrord32 turns bits 0, 1 and 3 off.
                    BehaviorCase{"C:\\Program Files\\Adobe\\Reader\\AcroRd32.exe", "", 0b0100},
                    BehaviorCase{"c:\\apps\\1password.exe", "", 0b0101},
                    // Title codes apply to titles only, application codes to paths only.
                    BehaviorCase{"", "AndroidStudio - project", 0b0001},
                    BehaviorCase{"c:\\androidstudio.exe", "", 0b0100},
                    BehaviorCase{"", "Book1 - Excel", 0},
                    // Codes of the other desktop platform never apply.
                    BehaviorCase{"/applications/safari.app", "", 0b0100}, BehaviorCase{"1", "", 0},
                    // A text that is not UTF-8 counts as empty.
                    BehaviorCase{"c:\\acrord32.exe\xff", "AndroidStudio", 0b0001},
                    BehaviorCase{"c:\\1password.exe", "\xc0\xaf", 0b0101}));

TEST(CoreBehaviorMask, TurnsActionsIntoFlags) {
    struct Case {
        std::vector<unsigned> actions;
        unsigned mask;
    };
    // Each action sets one bit of the input. The rows fix what each action does: 1 sets all four
    // flags, 2 to 5 set bits 0 to 3 one each, and 6 to 9 clear bits 0 to 3. A clear beats the
    // matching set, so {1, 9} gives 0b0111, and {2, 6} and {6, 2} build the same set and both give
    // 0.
    const Case cases[] = {{{}, 0},           {{1}, 0b1111},      {{1, 6}, 0b1110}, {{2, 6}, 0},
                          {{6, 2}, 0},       {{3, 4}, 0b0110},   {{1, 9}, 0b0111}, {{5}, 0b1000},
                          {{1, 6, 7, 8, 9}, 0}, {{2, 3, 4, 5}, 0b1111}};
    for (const Case& c : cases) {
        std::uint16_t set = 0;
        // The shift needs action numbers below 16, and every row keeps to that.
        for (const unsigned action : c.actions) set = static_cast<std::uint16_t>(set | (1u << action));
        EXPECT_EQ(core::behavior_mask(set), c.mask) << testing::PrintToString(c.actions);
    }
}

TEST(CoreBehaviorMask, KeepsOnlyCodesOfThisProgramForTheirText) {
    struct Case {
        std::uint32_t code;
        std::uint32_t application_action;
        std::uint32_t titles_action;
    };
    // The rows show the low byte as the action, with 0 and 0x0A applying nowhere. Codes starting
    // 0x11 or 0x31 apply to paths, 0x14 to titles, 0x15 to both, and 0x21, 0x22 and 0x01 to
    // neither.
    const Case cases[] = {{0x1101, 1, 0}, {0x1402, 0, 2}, {0x1509, 9, 9}, {0x2101, 0, 0}, {0x2201, 0, 0},
                          {0x110A, 0, 0}, {0x1100, 0, 0}, {0x0104, 0, 0}, {0x3104, 4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(core::applicable_action(c.code, core::behavior_in_application), c.application_action) << c.code;
        EXPECT_EQ(core::applicable_action(c.code, core::behavior_in_titles), c.titles_action) << c.code;
    }
}

TEST_F(CoreApi, WordReadyAndMixedTokens) {
    // "aBc" waits for its separator because of the capital after the first letter. "Abc" and "ab-"
    // are ready at once, and "ab" is too short.
    const std::pair<const char*, bool> ready[] = {{"ab", false},   {"abc", true},  {"aBc", false}, {"aBc ", true},
                                                  {"Abc", true},   {"ab-", true},  {"приВет", false},
                                                  {"\xff\xfe\xfd", false}, {nullptr, false}};
    for (const auto& [word, expected] : ready) EXPECT_EQ(core_word_ready(word), expected) << (word ? word : "(null)");

    // The entry trims the token itself, so surrounding white space does not change the answer,
    // although the test helper expects a trimmed token.
    const std::pair<const char*, bool> mixed[] = {{"RiverSide7", true},   {"  RiverSide7\t", true}, {"Riversid9", false},
                                                  {"riverside", false},   {"ghjcg/Ktybyf", false},  {"ab12cd34", true},
                                                  {"Hello,world1", true}, {"RiverSide7\xff", false}, {nullptr, false}};
    for (const auto& [token, expected] : mixed) {
        EXPECT_EQ(core_is_mixed_token(token), expected) << (token ? token : "(null)");
    }
}

TEST_F(CoreApi, JudgesOneRenderingOnItsOwn) {
    // The evidence the program weighs before it writes a text: for it (a known word or start),
    // against it (letter sequences of the other layout), or none.
    std::int32_t score = 7;
    const WordQuery known{"привет ", "ru", "en"};
    EXPECT_EQ(core_judge_word(&known, &score), CORE_WORD_KNOWN);
    EXPECT_EQ(score, 0);
    const WordQuery mistyped{"ghbdtn ", "en", "ru"};  // "ghb" -4 and "dtn" -5
    EXPECT_EQ(core_judge_word(&mistyped, &score), CORE_WORD_SCORED);
    EXPECT_EQ(score, -9);
    const WordQuery both{"an ", "el", "en"};  // "αν" with the other layout: a word of each
    // A null score pointer is accepted, and the verdict still comes back.
    EXPECT_EQ(core_judge_word(&both, nullptr), CORE_WORD_AMBIGUOUS);

    const WordQuery unknown_pair{"привет", "xx", "yy"};
    const WordQuery not_utf8{"\xff", "ru", "en"};
    // An unknown pair, text that is not UTF-8 and a null query all give CORE_WORD_UNJUDGED and
    // reset the score to 0, so the stale 7 never survives.
    for (const WordQuery* query : {&unknown_pair, &not_utf8, static_cast<const WordQuery*>(nullptr)}) {
        score = 7;
        EXPECT_EQ(core_judge_word(query, &score), CORE_WORD_UNJUDGED);
        EXPECT_EQ(score, 0);
    }
}

TEST_F(CoreApi, KnownWordsAndCapitalFixes) {
    struct Case {
        WordQuery query;
        bool known;
        bool capital_fix;
    };
    // The capital fix needs a finished word with a trailing separator, a double capital after any
    // leading '(', and no model entry that keeps the capitals. For a pair the model lacks it is
    // allowed, though no word is known there.
    const Case cases[] = {
        {{"привет", "ru", "en"}, true, false},
        {{"привет", "en", "ru"}, true, false},
        {{"привет", "xx", "yy"}, false, false},
        {{"ghbdtn", "ru", "en"}, false, false},
        {{"HEllo ", "ru", "en"}, true, true},
        {{"(HEllo ", "ru", "en"}, true, true},
        {{"HEllo", "ru", "en"}, true, false},      // still being typed
        {{"HELLO ", "ru", "en"}, true, false},     // no double capital
        {{"MCdonald ", "ru", "en"}, true, false},  // the model keeps its capitals
        {{"ABc12d ", "ru", "en"}, false, false},   // looks like a plate number
        {{"QWerty ", "xx", "yy"}, false, true},    // nothing known keeps the capitals
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core_is_known_word(&c.query), c.known) << c.query.word;
        EXPECT_EQ(core_allows_capital_fix(&c.query), c.capital_fix) << c.query.word;
    }
    EXPECT_FALSE(core_is_known_word(nullptr));
    EXPECT_FALSE(core_allows_capital_fix(nullptr));
}

TEST_F(CoreApi, LanguagePairsWriteWholeNamesOnly) {
    std::int32_t written = 0;
    const std::string all = language_pairs(128, &written);
    // Three names of 5 bytes joined by two '\x01' separators: 5 + 1 + 5 + 1 + 5 = 17.
    EXPECT_EQ(written, 17);
    const std::vector<std::string> names = split_names(all);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"ru-en", "el-en", "ru-de"}));

    // Every capacity gets the longest run of whole names from the start of the list that fits.
    for (std::int32_t capacity = -3; capacity <= 20; ++capacity) {
        const std::string part = language_pairs(capacity);
        // Whole-name prefixes end at 5, 11 and 17 bytes. A capacity of 10 gets only the first
        // name, and any capacity below 5, negative ones included, gets nothing.
        const std::size_t expected = capacity >= 17 ? 17 : capacity >= 11 ? 11 : capacity >= 5 ? 5 : 0;
        EXPECT_EQ(part, all.substr(0, expected)) << "capacity " << capacity;
    }

    std::int32_t length = 64;
    // A null buffer still succeeds and reports length 0. A null length pointer is accepted too.
    EXPECT_TRUE(core_language_pairs(nullptr, &length));
    EXPECT_EQ(length, 0);
    std::array<char, 8> buffer{};
    EXPECT_TRUE(core_language_pairs(buffer.data(), nullptr));
}

TEST_F(CoreApi, LanguagePairsOfADamagedModelWithANulByteAreEmpty) {
    ModelBuilder model;
    // The NUL inside a pair name does not stop installation, but the whole list is then reported
    // empty, not cut short at the NUL.
    model.shipped_pairs().pair(5, std::string("ru-e\0n", 6));
    ASSERT_FALSE(core::install_model(model.logos()));
    EXPECT_EQ(language_pairs(128), "");
}

TEST_F(CoreApi, InvalidUtf8GetsTheFixedAnswers) {
    const char* bad_texts[] = {"\xff", "abc\x80", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"};
    for (const char* invalid : bad_texts) {
        SCOPED_TRACE(testing::PrintToString(std::string(invalid)));
        // Each invalid text is tried in every slot of the pick records and of the word query. In
        // any slot the answer is the fixed one: 0 from pick and false from the checks.
        for (int slot = 0; slot < 4; ++slot) {
            const char* texts[4] = {"ghbdtn", "привет", "ru", "en"};
            texts[slot] = invalid;
            const CandidateText items[2] = {{texts[0], texts[2], texts[3]}, {texts[1], "ru", "en"}};
            EXPECT_EQ(core_pick_candidate(items, 2), 0) << "slot " << slot;
        }
        for (int slot = 0; slot < 3; ++slot) {
            const char* texts[3] = {"HEllo ", "ru", "en"};
            texts[slot] = invalid;
            const WordQuery query{texts[0], texts[1], texts[2]};
            EXPECT_FALSE(core_is_known_word(&query)) << "slot " << slot;
            EXPECT_FALSE(core_allows_capital_fix(&query)) << "slot " << slot;
        }
        EXPECT_FALSE(core_word_ready(invalid));
        EXPECT_FALSE(core_is_mixed_token(invalid));
        EXPECT_EQ(core_app_behavior(invalid, invalid), 0);
    }
}

// The state a query sees after a failed installation: the small model's answers.
void expect_small_model_installed() {
    EXPECT_EQ(pick("ghbdtn", "привет"), 1);
    EXPECT_EQ(core_app_behavior("c:\\acrord32.exe", ""), 0b0100);
    EXPECT_EQ(language_pairs(128).size(), 17u);
}

TEST_F(CoreApi, FailedInstallationsChangeNothing) {
    // Copies the small model and applies one kind of damage, so each unusable model differs from a
    // good one in a single way.
    const auto with = [](const std::function<void(core::Logos&)>& damage) {
        core::Logos logos = model_support::small_model().logos();
        damage(logos);
        return logos;
    };
    // Each entry lacks a section, cuts a dictionary to three entries, or adds a pair name that has
    // no '-' or has two. install_model refuses every one with InvalidFormat.
    const core::Logos unusable[] = {
        with([](core::Logos& l) { l.kbm.reset(); }),
        with([](core::Logos& l) { l.appex.reset(); }),
        with([](core::Logos& l) { l.kbm->dictionary.resize(3); }),
        with([](core::Logos& l) { l.appex->dictionary.resize(3); }),
        with([](core::Logos& l) { l.kbm->pairs[9] = "ruen"; }),
        with([](core::Logos& l) { l.kbm->pairs[9] = "ru-en-de"; }),
    };
    for (const core::Logos& logos : unusable) {
        EXPECT_EQ(core::install_model(logos), core::InstallError::InvalidFormat);
        expect_small_model_installed();
    }

    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5};
    // Five raw bytes fail at parsing. The same bytes compressed get past parsing but are refused
    // when the classifier is built. A model cut in half fails with some error, whose text is not
    // checked.
    const auto not_zstd = core::install_stored_model(garbage);
    ASSERT_TRUE(not_zstd);
    EXPECT_EQ(core::describe(*not_zstd), "Failed to parse model.kbm: MalformedData");
    expect_small_model_installed();

    const auto not_a_model = core::install_stored_model(core::compress_model(garbage));
    ASSERT_TRUE(not_a_model);
    EXPECT_EQ(core::describe(*not_a_model), "Failed to init classifier: InvalidFormat");
    expect_small_model_installed();

    std::vector<std::uint8_t> truncated = small_model_stored();
    truncated.resize(truncated.size() / 2);
    EXPECT_TRUE(core::install_stored_model(truncated));
    expect_small_model_installed();
}

TEST_F(CoreApi, AModelWithoutOptionalSectionsReplacesTheInstalledOne) {
    ModelBuilder model;
    // One pair, one key and one rule are enough to replace the small model. Rule code 0x1101
    // carries action 1, which turns all four flags on for notepad.
    model.pair(0, "uk-en").key(model_support::start_key("ghbdsn"), {{0, -3, {}}});
    model.app_rule({"notepad"}, {0x1101});
    ASSERT_FALSE(core::install_stored_model(model.stored()));
    EXPECT_EQ(language_pairs(128), "uk-en");
    EXPECT_EQ(pick("ghbdsn", "привіт", "en", "uk"), 1);
    EXPECT_EQ(core_app_behavior("c:\\notepad.exe", ""), 0b1111);
}

TEST_F(CoreApi, QueriesRunWhileModelsAreReplaced) {
    // Three readers query while the same model is installed twenty times. Every answer must be the
    // small model's, so a reader never sees a model only partly installed.
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                if (pick("ghbdtn", "привет") != 1) ++wrong;
                // The title alone would give 0b0001, as the behavior table shows, but the acrord32
                // path clears that bit.
                if (core_app_behavior("c:\\acrord32.exe", "AndroidStudio") != 0b0100) ++wrong;
                if (language_pairs(128).size() != 17) ++wrong;
            }
        });
    }
    for (int i = 0; i < 20; ++i) ASSERT_FALSE(core::install_stored_model(small_model_stored()));
    stop = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(CoreStartup, StopsTheProcessWithTheReasonWhenTheBuiltInModelIsUnusable) {
    // With this style each death statement runs in a freshly started copy of the test binary, so
    // the model this process installed stays as it was.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::uint8_t> garbage = {0x28, 0xB5, 0x2F, 0xFD, 9, 9, 9};
    EXPECT_DEATH(core::start_core(garbage), "Failed to parse model.kbm: MalformedData");
    const std::vector<std::uint8_t> not_a_model = core::compress_model(std::vector<std::uint8_t>{1, 2, 3});
    EXPECT_DEATH(core::start_core(not_a_model), "Failed to init classifier: InvalidFormat");
    // A model whose pairs parse but whose rule section is missing is refused at classifier init,
    // so start_core needs both sections.
    ModelBuilder no_rules;
    core::Logos logos = no_rules.shipped_pairs().logos();
    logos.appex.reset();
    EXPECT_DEATH(core::start_core(core::compress_model(core::encode_logos(logos))),
                 "Failed to init classifier: InvalidFormat");
}

// Each entry's answer with no model installed: pick gives 255 except for the plate case, which
// needs no model. The behavior is 0, there is no known word or capital fix, and the pair list is
// empty, while word readiness still works.
bool answers_without_model() {
    const WordQuery query{"HEllo ", "ru", "en"};
    std::array<char, 16> buffer{};
    std::int32_t length = 16;
    return pick("ghbdtn", "привет") == 255 && pick("а123вс", "f123ds") == 0 &&
           core_app_behavior("c:\\acrord32.exe", "x") == 0 && !core_is_known_word(&query) &&
           !core_allows_capital_fix(&query) && core_language_pairs(buffer.data(), &length) && length == 0 &&
           core_word_ready("abc");
}

TEST(CoreStartup, EntriesAnswerSafelyBeforeAnyModelIsInstalled) {
    // A fresh process (threadsafe death tests re-run the test binary for this test alone), so no
    // other test has installed a model yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child can report only through its exit code, so the checks are folded into one bool
    // instead of being written as expectations.
    EXPECT_EXIT(std::exit(answers_without_model() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
