#include "layouts/layout_classifier.h"

#include "layouts/word_list.h"
#include "lib/model_install.h"
#include "support/replace_hook_guard.h"
#include "support/scratch_folder.h"
#include "support/small_model.h"
#include "util/thread_pool.h"
#include "util/text_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace switcher {

// Reaches the background half of a save, so a test can run an old save task late.
class LayoutClassifierTestPeer {
public:
    static std::function<void()> make_save_task(LayoutClassifier& classifier) { return classifier.make_save_task(); }
};

namespace {

using test_support::read_bytes;
using test_support::ScratchFolder;
using test_support::write_bytes;

const std::string bom = "\xEF\xBB\xBF";

// Word pairs of the small model's ru-en pair that it knows neither way round, so they are
// learnable: "rjirf" is кошка typed with the English layout, "ckjy" is слон.
const LanguagePair en_ru{"en", "ru"};
const LanguagePair ru_en{"ru", "en"};

void install_small_model() {
    static const std::vector<std::uint8_t> stored = model_support::small_model().stored();
    ASSERT_FALSE(core::install_stored_model(stored));
}

CandidatePair candidates(std::string first_language, std::u16string first_text, std::string second_language,
                         std::u16string second_text) {
    return {{std::move(first_language), std::move(first_text)}, {std::move(second_language), std::move(second_text)}};
}

ClassifierVerdict decided(std::string language) {
    return {verdict_kind::decided, std::move(language)};
}

class LayoutClassifierTest : public testing::Test {
protected:
    void SetUp() override {
        install_small_model();
        pool = std::make_shared<ThreadPool>(1);
        classifier = LayoutClassifier::create(folder.path(), pool);
    }
    void TearDown() override { pool->stop(); }

    // One worker runs the tasks in order, so an empty task queued now ends after every save
    // scheduled before it.
    void wait_for_saves() { pool->enqueue([] {}).wait(); }

    std::string ru_en_file() { return read_bytes(folder / "ru-en.txt"); }

    ScratchFolder folder;
    std::shared_ptr<ThreadPool> pool;
    std::shared_ptr<LayoutClassifier> classifier;
};

TEST(LayoutClassifierKeys, PairKeyPutsTheGreaterNameFirst) {
    struct Case {
        LanguagePair pair;
        std::string key;
    };
    const Case cases[] = {
        {{"en", "ru"}, "ru-en"}, {{"ru", "en"}, "ru-en"}, {{"de", "de"}, "de-de"},
        {{"e", "en"}, "en-e"},  // a proper prefix is the lesser
        {{"", "el"}, "el-"},
    };
    for (const Case& c : cases) EXPECT_EQ(LayoutClassifier::pair_key(c.pair), c.key) << c.pair.first << c.pair.second;
}

TEST(LayoutClassifierKeys, NormalizeAcceptsExactlyTwoParts) {
    struct Case {
        std::string name;
        std::optional<std::string> key;
    };
    const Case cases[] = {
        {"en-ru", "ru-en"}, {"ru-en", "ru-en"}, {"de-ru", "ru-de"},
        {"el-en", "en-el"},  // byte-wise, en is the greater: the key differs from the model's name
        {"en", std::nullopt}, {"a-b-c", std::nullopt}, {"", std::nullopt}, {"--", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LayoutClassifier::normalize_pair_key(c.name), c.key) << c.name;
}

TEST(WordList, ReadingToleratesLineEndsBlankLinesAndTheMark) {
    struct Case {
        std::string bytes;
        std::set<std::u16string> words;
    };
    const Case cases[] = {
        {bom + "ghbdtn\r\nrjirf\r\n", {u"ghbdtn", u"rjirf"}},
        {bom + "ghbdtn\nrjirf", {u"ghbdtn", u"rjirf"}},
        {bom + "\r\n\r\n  ghbdtn \t\r\n\n\v\f\nrjirf\r\n\r\n", {u"ghbdtn", u"rjirf"}},
        {bom, {}},
        {bom + "\r\n", {}},
        {"", {}},
        {"ghbdtn\r\n", {u"ghbdtn"}},                                   // no mark
        {bom + bom + "x\r\n", {u"\uFEFFx"}},                           // only the first mark is the file's
        {bom + "\xD0\xBA\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0\r\n", {u"кошка"}},
        {"a\xFF" "b\r\n", {u"a\uFFFDb"}},                              // ill-formed UTF-8 is kept, replaced
        {"  \xEF\xBB\xBF" "x\r\n", {u"\uFEFFx"}},                      // a mark after blanks is text
    };
    for (const Case& c : cases) {
        word_set words;
        parse_word_list(c.bytes, words);
        EXPECT_EQ(std::set<std::u16string>(words.begin(), words.end()), c.words) << c.bytes;
    }
}

TEST(WordList, FormatIsReadBackUnchanged) {
    const word_set words = {u"ckjy", u"rjirf", u"кошка", u"a\rb"};
    const std::string bytes = format_word_list(words);
    EXPECT_EQ(bytes, bom + "a\rb\r\nckjy\r\nrjirf\r\n\xD0\xBA\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0\r\n");
    word_set read_back;
    parse_word_list(bytes, read_back);
    EXPECT_EQ(read_back, words);
}

TEST_F(LayoutClassifierTest, SupportedPairsAreTheModelsPairs) {
    EXPECT_EQ(LayoutClassifier::supported_pairs(), (std::set<std::string>{"el-en", "ru-de", "ru-en"}));
}

TEST_F(LayoutClassifierTest, WordTestsAskTheCore) {
    EXPECT_TRUE(LayoutClassifier::is_mixed_token(u"RiverSide7"));
    EXPECT_TRUE(LayoutClassifier::is_mixed_token(u" RiverSide7 "));
    EXPECT_FALSE(LayoutClassifier::is_mixed_token(u"riverside"));
    EXPECT_TRUE(LayoutClassifier::allows_capital_fix(u"HEllo ", ru_en));
    EXPECT_FALSE(LayoutClassifier::allows_capital_fix(u"HELLO ", ru_en));

    struct Case {
        std::u16string word;
        bool learnable;
    };
    const Case cases[] = {
        {u"", false},           {u"z", false},          {u"я", false},
        {u"\U0001F600", false},  // one character, two UTF-16 units
        {u"привет", false},      // the model knows it
        {u"RiverSide7", false},  // a mixed token
        {u"rjirf", true},       {u"кошка", true},       {u"zz", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutClassifier::is_learnable_word(c.word, en_ru), c.learnable) << sysutil::to_utf8(c.word);
    }
}

TEST_F(LayoutClassifierTest, LoadCreatesTheFolderAndAnEmptyListPerPair) {
    const auto data = folder / "Velmora" / "UserRules";
    classifier = LayoutClassifier::create(data, pool);
    classifier->load();
    for (const char* name : {"en-el.txt", "ru-de.txt", "ru-en.txt"}) EXPECT_EQ(read_bytes(data / name), bom) << name;
}

TEST_F(LayoutClassifierTest, LoadedWordsDecideBeforeTheCore) {
    // The core alone picks привет; the user's list keeps ghbdtn.
    EXPECT_EQ(classifier->classify(candidates("en", u"ghbdtn", "ru", u"привет")), decided("ru"));
    write_bytes(folder / "ru-en.txt", bom + "\r\n  ghbdtn \r\n\r\nrjirf\n");
    write_bytes(folder / "ru-de.txt", bom);
    auto loaded = LayoutClassifier::create(folder.path(), pool);
    loaded->load();
    EXPECT_EQ(loaded->classify(candidates("en", u"ghbdtn", "ru", u"привет")), decided("en"));
    EXPECT_EQ(loaded->classify(candidates("ru", u"привет", "en", u"ghbdtn ")), decided("en"));

    // Saving writes back exactly what was read, tidied: no blank lines, CR LF, set order.
    loaded->save();
    wait_for_saves();
    EXPECT_EQ(ru_en_file(), bom + "ghbdtn\r\nrjirf\r\n");
    EXPECT_EQ(read_bytes(folder / "ru-de.txt"), bom);
    EXPECT_EQ(read_bytes(folder / "en-el.txt"), bom);
}

TEST_F(LayoutClassifierTest, LearnedWordDecidesEitherWayRound) {
    classifier->load();
    EXPECT_EQ(classifier->classify(candidates("en", u"rjirf", "ru", u"кошка")).kind, verdict_kind::undecided);
    classifier->learn(en_ru, u"rjirf", u"кошка");
    EXPECT_EQ(classifier->classify(candidates("ru", u"кошка", "en", u"rjirf")), decided("en"));
    EXPECT_EQ(classifier->classify(candidates("en", u"rjirf", "ru", u"кошка")), decided("en"));
    // Texts are trimmed before they are compared.
    EXPECT_EQ(classifier->classify(candidates("en", u"rjirf ", "ru", u"кошка ")), decided("en"));
    wait_for_saves();
    EXPECT_EQ(ru_en_file(), bom + "rjirf\r\n");

    // Rejecting the correction the other way round forgets the word instead of adding a rival.
    classifier->learn(ru_en, u"кошка", u"rjirf");
    EXPECT_EQ(classifier->classify(candidates("en", u"rjirf", "ru", u"кошка")).kind, verdict_kind::undecided);
    wait_for_saves();
    EXPECT_EQ(ru_en_file(), bom);
}

TEST_F(LayoutClassifierTest, LearnSavesUnlessTheWordIsAlreadyKept) {
    classifier->load();
    classifier->learn(en_ru, u" rjirf\t", u"кошка ");
    classifier->learn(ru_en, u"слон", u"ckjy");
    wait_for_saves();
    EXPECT_EQ(ru_en_file(), bom + "rjirf\r\n\xD1\x81\xD0\xBB\xD0\xBE\xD0\xBD\r\n");

    // A one-letter word is not remembered, but the lists are still saved.
    std::filesystem::remove(folder / "ru-en.txt");
    classifier->learn(en_ru, u"z", u"я");
    wait_for_saves();
    EXPECT_EQ(ru_en_file(), bom + "rjirf\r\n\xD1\x81\xD0\xBB\xD0\xBE\xD0\xBD\r\n");

    // A word kept already changes nothing and schedules no save.
    std::filesystem::remove(folder / "ru-en.txt");
    classifier->learn(en_ru, u"rjirf", u"кошка");
    wait_for_saves();
    EXPECT_FALSE(std::filesystem::exists(folder / "ru-en.txt"));
}

TEST_F(LayoutClassifierTest, CoreAnswersBecomeVerdicts) {
    struct Case {
        CandidatePair candidates;
        ClassifierVerdict verdict;
    };
    const Case cases[] = {
        {candidates("en", u"ghbdtn", "ru", u"привет"), decided("ru")},                            // 1
        {candidates("ru", u"привет", "en", u"ghbdtn"), decided("ru")},                            // 0
        {candidates("ru", u"ababa ", "en", u"фифиф "), {verdict_kind::conflict, ""}},             // 64
        {candidates("ru", u"qqq", "en", u"ййй"), {verdict_kind::undecided, ""}},                  // 255
        {candidates("xx", u"ghbdtn", "yy", u"привет"), {verdict_kind::undecided, ""}},            // 255
    };
    classifier->load();
    for (const Case& c : cases) {
        EXPECT_EQ(classifier->classify(c.candidates), c.verdict) << sysutil::to_utf8(c.candidates.first.text);
    }
}

// Fails every replacement, as a crash between writing and replacing would.
bool fail_replacement(const std::filesystem::path&) {
    return false;
}

TEST_F(LayoutClassifierTest, AnInterruptedSaveKeepsThePreviousList) {
    classifier->load();
    classifier->learn(en_ru, u"rjirf", u"кошка");
    wait_for_saves();
    const std::string before = ru_en_file();
    ASSERT_EQ(before, bom + "rjirf\r\n");

    {
        const test_support::ReplaceHookGuard hook(fail_replacement);
        classifier->learn(en_ru, u"ckjy", u"слон");
        wait_for_saves();
    }
    EXPECT_EQ(ru_en_file(), before);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"en-el.txt", "ru-de.txt", "ru-en.txt"}));

    // The next save writes everything again.
    classifier->save();
    wait_for_saves();
    EXPECT_EQ(ru_en_file(), bom + "ckjy\r\nrjirf\r\n");
}

TEST_F(LayoutClassifierTest, ALateOlderSaveDoesNotOverwriteANewerOne) {
    classifier->load();
    classifier->learn(en_ru, u"rjirf", u"кошка");
    // Taken now, run last: the pool's two workers may start saves in either order.
    const std::function<void()> older = LayoutClassifierTestPeer::make_save_task(*classifier);
    classifier->learn(en_ru, u"ckjy", u"слон");
    wait_for_saves();
    const std::string newest = bom + "ckjy\r\nrjirf\r\n";
    ASSERT_EQ(ru_en_file(), newest);

    older();
    EXPECT_EQ(ru_en_file(), newest);
}

}  // namespace
}  // namespace switcher
