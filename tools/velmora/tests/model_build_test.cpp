// velmora model build over a tiny recipe: the known words, the words real in both renderings,
// the word starts, the n-gram weights and the tokens left to context it derives, and the same
// bytes on every build.
#include "cli_run.h"
#include "model_build_recipe.h"

#include "classifier/classifier.h"
#include "model/install_checks.h"
#include "model/logos_decoder.h"
#include "model/zstd_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cli_test::run;

class TempDir {
public:
    TempDir() {
        std::random_device random;
        path_ = fs::temp_directory_path() /
                ("velmora-model-build-" + std::to_string(random()) + "-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }

    void write(const std::string& relative, const std::string& text) const {
        fs::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

private:
    fs::path path_;
};

const char* const tiny_recipe = R"({
  "version": "2026.01.02.3",
  "data": {"forms": "forms/{lang}.txt", "frequencies": "freq/{lang}.tsv", "code_words": "code/words.tsv"},
  "languages": {"en": {"layout": "kbdus.dll", "hkl": "04090409"}, "ru": {"layout": "kbdru.dll", "hkl": "04190419"},
                "el": {"layout": "kbdhe.dll", "hkl": "04080408"}},
  "pairs": {"0": "ru-en", "1": "el-en"},
  "known": {"frequency_words": 10, "dominance": 10, "start_min_chars": 3, "start_min_words": 1,
            "start_compound_letters": 2, "start_compound_rate": 1,
            "trailing_marks": [","], "mark_share": 0.05, "leading_marks": ["("],
            "extra_words": {"en": ["e.g.", "IPv6", "kB", "..."]}, "open_trailing_marks": [","], "short_ambiguous_letters": 1},
  "ngrams": {"inner": [2], "start": [1, 2], "end": [1], "min_count": 0, "trailing_marks": {",": 0.1},
             "leading_marks": {"(": 0.1, "[": 0.05}, "dead_key_weight": -1000,
             "plain_word_languages": ["ru", "el"], "inner_capital_weight": -100,
             "code_symbols": "_;", "code_symbols_after_letter": "7",
             "code_symbols_between_letters": " ", "code_symbols_before_mark_letters": "7",
             "code_symbol_weight": -33},
  "context": {"symbols": "2/", "word_marks": ".", "letter_digits": 2, "letter_marks": ["-"],
              "digit_letters": 2, "digit_letter_marks": ["."], "capital_run_pairs": ["ru-en"], "capital_run_marks": [","],
              "plural_mark": "s", "plural_capitals": 3},
  "code_words": {"shares": {"en": 0.1}, "min_count": 2, "min_letters": 3},
  "appex": "rules.json",
  "compression_level": 3
})";

const char* const tiny_rules =
    R"({"rules": [{"reason": "terminal", "actions": [2], "applications": ["\\cmd.exe"], "titles": ["command prompt"]}]})";

// "не" typed with the English layout is "yt", "to" typed with the Russian one is "ещ": both pairs
// are real words on both sides here, the first clearly Russian, the second too close to call.
// "шею" is typed with the keys of "it.", and "it" is far more frequent. "с" and "c" are one key,
// and the Russian word is far more frequent. "шест" is typed with the keys of "itcn", "ж" with
// the key of ";".
const char* const ru_forms = "привет\nмир\nне\nещ\nработа\nдом\nкнига\nшею\nс\nли\nшест\nж\n";
const char* const ru_frequencies = "не\t1000\nещ\t100\nпривет\t50\nмир\t40\nшею\t1\nс\t900\n";
const char* const en_forms = "hello\nworld\nto\nyt\nhouse\nbook\nwork\nthe\nMHz\nit\nbe\nc\nquiet\n";
const char* const en_frequencies = "the\t2000\nto\t100\nhello\t50\nworld\t40\nyt\t1\nit\t3000\nbe\t500\nc\t2\n";
// Words of program code: "ljv" is what "дом" types with the English layout, "rybar" begins with
// the keys of "кни", and "ctx" is too rare to count.
const char* const code_words = "execve\t40\nljv\t50\nrybar\t10\nctx\t1\n";
const char* const el_forms = "τιμή\nγραμμή\nκαλημέρα\n";
const char* const el_frequencies = "τιμή\t10\nγραμμή\t5\n";

struct Built {
    int code = 0;
    std::string err;
    std::vector<std::uint8_t> stored;
};

Built build(const TempDir& dir) {
    const fs::path output = dir.path() / "model.kbm.zst";
    const auto r = run({"model", "build", "--recipe", (dir.path() / "recipe").string(), "-o", output.string(), "--data",
                        (dir.path() / "data").string(), "--layouts", VELMORA_TEST_LAYOUTS});
    Built built{r.code, r.err, {}};
    std::ifstream in(output, std::ios::binary);
    built.stored.assign(std::istreambuf_iterator<char>(in), {});
    return built;
}

void write_tiny(const TempDir& dir, bool reversed_forms = false) {
    dir.write("recipe/recipe.json", tiny_recipe);
    dir.write("recipe/rules.json", tiny_rules);
    std::string ru = ru_forms;
    if (reversed_forms) ru = "ж\nшест\nли\nс\nшею\nкнига\nдом\nработа\nещ\nне\nмир\nпривет\n";
    dir.write("data/forms/ru.txt", ru);
    dir.write("data/forms/en.txt", en_forms);
    dir.write("data/freq/ru.tsv", ru_frequencies);
    dir.write("data/freq/en.tsv", en_frequencies);
    dir.write("data/forms/el.txt", el_forms);
    dir.write("data/freq/el.tsv", el_frequencies);
    dir.write("data/code/words.tsv", code_words);
}

Built build_tiny() {
    const TempDir dir;
    write_tiny(dir);
    return build(dir);
}

TEST(ModelBuild, TheSameInputsGiveTheSameBytes) {
    const TempDir first, second;
    write_tiny(first);
    write_tiny(second, true);  // input order must not matter either
    const Built a = build(first);
    const Built b = build(first);
    const Built c = build(second);
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_FALSE(a.stored.empty());
    EXPECT_EQ(a.stored, b.stored);
    EXPECT_EQ(a.stored, c.stored);
}

// The recipe's languages name no layout: each is typed with its standard layout in the layout
// table, which must give the bytes the same layouts named in the recipe give.
TEST(ModelBuild, TypesALanguageWithoutALayoutWithItsStandardOne) {
    const auto built_with = [](const std::string& languages) {
        std::string recipe = tiny_recipe;
        const std::string named = R"("en": {"layout": "kbdus.dll", "hkl": "04090409"}, "ru": {"layout": "kbdru.dll", "hkl": "04190419"},
                "el": {"layout": "kbdhe.dll", "hkl": "04080408"})";
        const auto at = recipe.find(named);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) recipe.replace(at, named.size(), languages);
        const TempDir dir;
        write_tiny(dir);
        dir.write("recipe/recipe.json", recipe);
        return build(dir);
    };
    const Built named = build_tiny();
    const Built standard = built_with(R"("en": {}, "ru": {}, "el": {})");
    const Built dvorak = built_with(R"("en": {"layout": "kbddv.dll", "hkl": "F0010409"}, "ru": {}, "el": {})");
    ASSERT_EQ(named.code, 0) << named.err;
    ASSERT_EQ(standard.code, 0) << standard.err;
    ASSERT_EQ(dvorak.code, 0) << dvorak.err;
    EXPECT_EQ(standard.stored, named.stored);
    EXPECT_NE(dvorak.stored, named.stored);
}

TEST(ModelBuild, TheProgramsRecipeTypesEachLanguageWithItsStandardLayout) {
    const auto r = velmora_tool::model_build::read_recipe(fs::path(VELMORA_TEST_SOURCE_DIR) / "data" / "model");
    const struct {
        const char* language;
        const char* file;
        libkeyboard::hkl_t hkl;
    } expected[] = {
        {"de", "kbdgr.dll", 0x04070407},
        {"el", "kbdhe.dll", 0x04080408},
        {"en", "kbdus.dll", 0x04090409},
        {"ru", "kbdru.dll", 0x04190419},
    };
    ASSERT_EQ(r.languages.size(), std::size(expected));
    for (const auto& e : expected) {
        const auto found = r.languages.find(e.language);
        ASSERT_NE(found, r.languages.end()) << e.language;
        EXPECT_EQ(found->second.layout_file, e.file) << e.language;
        EXPECT_EQ(found->second.hkl, e.hkl) << e.language;
    }
}

class TinyModel : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const TempDir dir;
        write_tiny(dir);
        const Built built = build(dir);
        ASSERT_EQ(built.code, 0) << built.err;
        const core::decompressed_model decoded = core::decompress_model(built.stored);
        ASSERT_TRUE(decoded);
        auto logos = core::decode_logos(decoded.bytes);
        ASSERT_TRUE(logos);
        ASSERT_TRUE(core::is_installable(*logos));
        EXPECT_EQ(logos->version, "2026.01.02.3");
        classifier_ = core::Classifier::build(*logos->kbm);
        ASSERT_TRUE(classifier_);
    }
    static void TearDownTestSuite() { classifier_.reset(); }

    static core::Verdict verdict(const std::string& word, bool closed = true) {
        return classifier_->score_word(word, pair_, closed);
    }

    static inline std::optional<core::Classifier> classifier_;
    static inline const core::LanguagePair pair_{"ru", "en"};
};

TEST_F(TinyModel, KnowsWordsAndSettlesOverlapsByFrequency) {
    struct Case {
        const char* word;
        core::VerdictKind kind;
    };
    const Case cases[] = {
        {"привет", core::VerdictKind::Known}, {"hello", core::VerdictKind::Known},
        {"не", core::VerdictKind::Known},     // far more frequent than "yt"
        {"yt", core::VerdictKind::Scored},    // ... which is left to the scores, so "не" wins
        {"to", core::VerdictKind::Ambiguous}, // "to" and "ещ" are about as frequent
        {"ещ", core::VerdictKind::Ambiguous}, {"ghbdtn", core::VerdictKind::Scored},
        {"руддщ", core::VerdictKind::Scored},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict(c.word).kind, c.kind) << c.word;

    const auto chosen = classifier_->choose_candidate("yt ", "не ", pair_);
    ASSERT_EQ(chosen.kind, core::ChoiceKind::Chosen);
    EXPECT_EQ(chosen.word, "не ");
    EXPECT_EQ(classifier_->choose_candidate("to ", "ещ ", pair_).kind, core::ChoiceKind::Conflict);
    // A trailing mark makes the word long enough to be judged on the mark, before it ends.
    EXPECT_EQ(verdict("to,", false).kind, core::VerdictKind::Ambiguous);
}

TEST_F(TinyModel, KnowsWordStartsNoWordOfTheOtherLanguageShares) {
    // "при" types "ghb", which starts no English word: every word starting so is Russian, even
    // one the data lacks, and even before it is finished.
    EXPECT_EQ(verdict("приход").kind, core::VerdictKind::Known);
    EXPECT_EQ(verdict("при", false).kind, core::VerdictKind::Known);
    EXPECT_EQ(verdict("helium").kind, core::VerdictKind::Known);
    EXPECT_EQ(verdict("worm", false).kind, core::VerdictKind::Known);
    // The English rendering of those keys starts no English word: nothing marks it known.
    EXPECT_NE(verdict("ghb", false).kind, core::VerdictKind::Known);
}

TEST_F(TinyModel, LeavesAStartThatMayBeginACompoundOfTheOtherLanguageToTheWholeWord) {
    // "шес" types "itc": the frequent "it" and the start of a word behind it ("itcount") may be
    // meant there, so only the whole word is known.
    EXPECT_NE(verdict("шес", false).kind, core::VerdictKind::Known);
    EXPECT_NE(verdict("шесть", false).kind, core::VerdictKind::Known);
    EXPECT_EQ(verdict("шест").kind, core::VerdictKind::Known);
}

TEST_F(TinyModel, KnowsCodeWordsWhereTheyStandInNoWordsWay) {
    EXPECT_EQ(verdict("execve").kind, core::VerdictKind::Known);
    EXPECT_EQ(verdict("exec", false).kind, core::VerdictKind::Known);
    EXPECT_NE(verdict("ctx").kind, core::VerdictKind::Known);
    // A code word gives way to the word of the other language its keys type.
    EXPECT_NE(verdict("ljv").kind, core::VerdictKind::Known);
    EXPECT_EQ(verdict("дом").kind, core::VerdictKind::Known);
    // ... and the other language's word starts leave its beginning alone: "кни" could be "ryb".
    EXPECT_NE(verdict("кни", false).kind, core::VerdictKind::Known);
    EXPECT_EQ(verdict("книг", false).kind, core::VerdictKind::Known);
}

TEST_F(TinyModel, WeighsLettersByHowTypicalTheyAreOfRealWords) {
    // No known key is this short: the start n-grams alone decide. Russian words start with п,
    // and English words typed with the Russian layout never do here; "g" is the same key.
    EXPECT_GT(verdict("п", false).score, 0);
    EXPECT_LT(verdict("g", false).score, 0);
    EXPECT_EQ(verdict("п", false).kind, core::VerdictKind::Scored);
}

TEST_F(TinyModel, KeepsTheCapitalsOfWordsWrittenWithThem) {
    EXPECT_FALSE(classifier_->allows_capital_fix("MHz", pair_));
    EXPECT_FALSE(classifier_->allows_capital_fix("IPv6", pair_));  // listed in the recipe
    EXPECT_TRUE(classifier_->allows_capital_fix("HEllo", pair_));
}

TEST_F(TinyModel, KnowsAWordWithACapitalInsideAsWritten) {
    // "kB" is "лИ" with the Russian layout, and "ли" a Russian word: as written, it is English.
    EXPECT_EQ(verdict("kB").kind, core::VerdictKind::Known);
    EXPECT_EQ(verdict("kB,").kind, core::VerdictKind::Known);
    EXPECT_NE(verdict("kb").kind, core::VerdictKind::Known);
    const auto chosen = classifier_->choose_candidate("лИ ", "kB ", pair_);
    ASSERT_EQ(chosen.kind, core::ChoiceKind::Chosen);
    EXPECT_EQ(chosen.word, "kB ");
}

TEST_F(TinyModel, KnowsListedWordsOnlyWhereTheLayoutsTypeThemApart) {
    // "..." is "ююю" with the Russian layout, but "..." with the Greek one: a key there would
    // mark both renderings alike.
    EXPECT_EQ(verdict("...", false).kind, core::VerdictKind::Known);
    EXPECT_NE(classifier_->score_word("...", {"el", "en"}, false).kind, core::VerdictKind::Known);
}

TEST_F(TinyModel, KnowsWordsBetweenMarks) {
    // "be" is too short for a start key; its whole-word keys come with the recipe's marks.
    for (const char* word : {"be", "be,", "(be", "(hello", "(при", "e.g.", "e.g.,"}) {
        EXPECT_EQ(verdict(word).kind, core::VerdictKind::Known) << word;
    }
    EXPECT_NE(verdict("be.").kind, core::VerdictKind::Known);  // "." is not one of them
    EXPECT_EQ(verdict("e.g.", false).kind, core::VerdictKind::Known);  // judged on its last full stop
    // "be," is judged on the comma, before the word ends: "иуб" begins no Russian word.
    EXPECT_EQ(verdict("be,", false).kind, core::VerdictKind::Known);
    // "ж," types the marks ";?" with the English layout, as code may begin: it waits for its end.
    EXPECT_EQ(verdict("ж,").kind, core::VerdictKind::Known);
    EXPECT_NE(verdict("ж,", false).kind, core::VerdictKind::Known);
}

TEST_F(TinyModel, WeighsAWordAgainstAWordAndAMarkTypedWithTheSameKeys) {
    // "шею" is "it." with the English layout, and "it" far more frequent: the keys mean "it.".
    EXPECT_EQ(verdict("it.").kind, core::VerdictKind::Known);
    EXPECT_NE(verdict("шею").kind, core::VerdictKind::Known);
    EXPECT_NE(verdict("шею", false).kind, core::VerdictKind::Known);  // no word start claims it either
    const auto chosen = classifier_->choose_candidate("шею ", "it. ", pair_);
    ASSERT_EQ(chosen.kind, core::ChoiceKind::Chosen);
    EXPECT_EQ(chosen.word, "it. ");
}

TEST_F(TinyModel, NeverPrefersARenderingThatEndsWithAWaitingDeadKey) {
    // ";" and ":" are dead keys of the Greek layout: while "ξψζή" is typed, "ξψζ΄" is judged
    // against "jcz;", and a correction then would type the tonos as text. No known word starts
    // so on either side: the weights alone decide.
    const core::LanguagePair greek{"el", "en"};
    const struct {
        const char* greek;
        const char* english;
    } cases[] = {{"ξψζ\u0384", "jcz;"}, {"ξψζ\u00a8", "jcz:"}, {"α\u0384", "a;"}};
    for (const auto& c : cases) {
        EXPECT_LE(classifier_->score_word(c.greek, greek, false).score, -1000) << c.greek;
        for (const bool greek_first : {true, false}) {
            const auto chosen = greek_first ? classifier_->choose_candidate(c.greek, c.english, greek)
                                            : classifier_->choose_candidate(c.english, c.greek, greek);
            ASSERT_EQ(chosen.kind, core::ChoiceKind::Chosen) << c.greek;
            EXPECT_EQ(chosen.word, std::string(c.english));
        }
    }
    // A dead key followed by a key it does not compose with has typed both: nothing waits.
    EXPECT_GT(classifier_->score_word("\u03843", greek, false).score, -1000);
    // Once the dead key has its letter, the word is judged as usual.
    const auto composed = classifier_->choose_candidate("τιμή ", "tim;h ", greek);
    ASSERT_EQ(composed.kind, core::ChoiceKind::Chosen);
    EXPECT_EQ(composed.word, "τιμή ");
}

TEST_F(TinyModel, WeighsWordStartsBehindALeadingMark) {
    // "(" types "(" with both layouts: the n-grams learn the starts behind it.
    EXPECT_FALSE(classifier_->features_for_word("(п", pair_, false).empty());
    // "[" types the letter "х" with the Russian layout: English words behind it teach the
    // English n-grams that start, but not the Russian ones a false "хр" ("[h").
    EXPECT_FALSE(classifier_->features_for_word("[h", pair_, false).empty());
    EXPECT_TRUE(classifier_->features_for_word("хр", pair_, false).empty());
}

TEST_F(TinyModel, WeighsCodeShapesAgainstLettersOnlyLanguages) {
    // A capital right after a small letter is no Russian word ("eBPF" typed with the Russian
    // layout); in English it is the same word as in small letters.
    EXPECT_EQ(verdict("прИВ", false).score, verdict("прив", false).score - 100);
    EXPECT_EQ(verdict("eBPF", false).score, verdict("ebpf", false).score);

    const auto code_weights = [](const char* word, const core::LanguagePair& pair) {
        const auto features = classifier_->features_for_word(word, pair, false);
        return std::count_if(features.begin(), features.end(), [](const auto& f) { return f.weight == -33; });
    };
    const core::LanguagePair greek{"el", "en"};
    struct Case {
        const char* word;
        const core::LanguagePair* pair;
        long weights;
    };
    const Case cases[] = {
        {"р_м", &pair_, 2},  // beside a symbol on either side
        {"p_m", &pair_, 0},  // English words may hold one
        {"п7", &pair_, 1},   // a digit right after a letter
        {"7п", &pair_, 0},   // ... but not before one: "10мс"
        {"7ю", &pair_, 1},   // ... unless an English mark types that letter: "7." 
        {"р м", &pair_, 1},  // a space between letters is one a dead key took
        {"р -", &pair_, 0},  // ... one before a dash is typing
        {"α_", &greek, 1},
        {"α;", &greek, 0},   // "q" types ";" with the Greek layout: English typed there has it
        {"7q", &greek, 1},   // ... and a digit before it is the Greek question mark, even in English
        {"7p", &greek, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(code_weights(c.word, *c.pair), c.weights) << c.word;
}

TEST_F(TinyModel, LeavesShortWordsRealOnBothSidesToTheWordsAround) {
    // However lopsided the counts, a lone "c" is no proof of the Russian "с".
    for (const char* word : {"c", "с", "c,", "(c"}) {
        EXPECT_EQ(verdict(word).kind, core::VerdictKind::Ambiguous) << word;
    }
    EXPECT_EQ(classifier_->choose_candidate("с ", "c ", pair_).kind, core::ChoiceKind::Conflict);
}

TEST_F(TinyModel, LeavesCapitalRunsAndCodeTokensToTheWordsAround) {
    struct Case {
        const char* word;
        core::VerdictKind kind;
    };
    const Case cases[] = {
        {"HTM", core::VerdictKind::Ambiguous}, {"DB", core::VerdictKind::Ambiguous},
        {"DB,", core::VerdictKind::Ambiguous}, {"ТЕ", core::VerdictKind::Ambiguous},
        {"ДОМ", core::VerdictKind::Known},      // a known word in capitals is judged as the word
        {"v2", core::VerdictKind::Ambiguous},   // no letter types a digit anywhere
        {"z12", core::VerdictKind::Ambiguous},  // a letter and digits: a name
        {"3D", core::VerdictKind::Ambiguous},   // a number and its unit ("3Δ" in Greek text)
        {"10д.", core::VerdictKind::Ambiguous},
        {"-b", core::VerdictKind::Ambiguous},   // an option
        {"IDs", core::VerdictKind::Known},      // two capitals and a plural: a word of its own
        {"BTUs,", core::VerdictKind::Known},    // ... or three
    };
    for (const Case& c : cases) EXPECT_EQ(verdict(c.word).kind, c.kind) << c.word;
    // Capitals only count as typed: "db" is left to the classifier.
    EXPECT_NE(verdict("db").kind, core::VerdictKind::Ambiguous);
    // "/" is what the Russian full stop types with the English layout: it marks nothing.
    EXPECT_NE(verdict("/ghbdtn").kind, core::VerdictKind::Ambiguous);
    EXPECT_FALSE(classifier_->allows_capital_fix("IDs", pair_));
    EXPECT_FALSE(classifier_->allows_capital_fix("IDs,", pair_));
    EXPECT_FALSE(classifier_->allows_capital_fix("BTUs", pair_));
    EXPECT_TRUE(classifier_->allows_capital_fix("HEllo", pair_));
}

TEST(ModelBuild, LeavesOutWeightsNearerZeroThanAsked) {
    const auto count_weights = [](const Built& built, const auto& counted) {
        const core::decompressed_model decoded = core::decompress_model(built.stored);
        auto logos = core::decode_logos(decoded.bytes);
        std::size_t found = 0;
        for (const auto& [id, features] : logos->kbm->features) {
            for (const auto& feature : features) found += counted(feature.weight);
        }
        return found;
    };
    const auto weights_below = [&](const Built& built, std::int32_t limit) {
        return count_weights(built, [&](std::int32_t w) { return w != 0 && std::abs(w) < limit; });
    };
    // A dead key's own weight is lifted again by the key that follows it: that +1000 is no n-gram.
    const auto positive_weights = [&](const Built& built) {
        return count_weights(built, [](std::int32_t w) { return w > 0 && w < 1000; });
    };
    const TempDir dir;
    write_tiny(dir);
    const Built all = build(dir);
    ASSERT_EQ(all.code, 0) << all.err;
    ASSERT_GT(weights_below(all, 3), 0u);
    std::string recipe = tiny_recipe;
    recipe.replace(recipe.find("\"min_count\": 0"), 14, "\"min_count\": 0, \"min_abs_weight\": 3");
    dir.write("recipe/recipe.json", recipe);
    const Built strong = build(dir);
    ASSERT_EQ(strong.code, 0) << strong.err;
    EXPECT_EQ(weights_below(strong, 3), 0u);

    // A largest weight of 0: the n-grams only weigh against.
    ASSERT_GT(positive_weights(all), 0u);
    recipe = tiny_recipe;
    recipe.replace(recipe.find("\"min_count\": 0"), 14, "\"min_count\": 0, \"max_weight\": 0");
    dir.write("recipe/recipe.json", recipe);
    const Built against = build(dir);
    ASSERT_EQ(against.code, 0) << against.err;
    EXPECT_EQ(positive_weights(against), 0u);
    EXPECT_GT(count_weights(against, [](std::int32_t w) { return w < 0; }), 0u);
}

TEST(ModelBuild, ReportsWhatIsMissingOrWrong) {
    const TempDir dir;
    write_tiny(dir);
    fs::remove(dir.path() / "data/freq/en.tsv");
    const Built missing = build(dir);
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("en.tsv"), std::string::npos) << missing.err;

    write_tiny(dir);
    dir.write("recipe/recipe.json", "{\"version\": \"1.2\"}");
    const Built bad = build(dir);
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("recipe: \"version\""), std::string::npos) << bad.err;

    // Settings out of their range are named.
    const struct {
        const char* from;
        const char* to;
        const char* named;
    } wrong_settings[] = {
        {"\"min_count\": 0", "\"min_count\": 0, \"min_abs_weight\": 0", "\"min_abs_weight\""},
        {"\"min_count\": 0", "\"min_count\": 0, \"max_weight\": -1", "max_weight 0 or above"},
        {"\"code_symbol_weight\": -33", "\"code_symbol_weight\": 5", "\"code_symbol_weight\""},
        {"\"plain_word_languages\": [\"ru\", \"el\"]", "\"plain_word_languages\": [\"fr\"]", "\"fr\""},
        {"\"leading_marks\": {\"(\": 0.1", "\"leading_marks\": {\"(\": 0.9", "shares"},
        {"\"shares\": {\"en\": 0.1}", "\"shares\": {\"en\": 1}", "\"shares\""},
        {"\"plural_capitals\": 3", "\"plural_capitals\": 4", "\"plural_capitals\""},
        {"\"digit_letters\": 2", "\"digit_letters\": 4", "\"digit_letters\""},
        {"\"shares\": {\"en\": 0.1}", "\"shares\": {\"fr\": 0.1}", "\"fr\""},
        {", \"code_words\": \"code/words.tsv\"", "", "word list \"code_words\""},
        {"\"el\": {\"layout\": \"kbdhe.dll\", \"hkl\": \"04080408\"}", "\"el\": {}, \"fr\": {}", "\"fr\" has no standard layout"},
        {"\"layout\": \"kbdhe.dll\", \"hkl\": \"04080408\"", "\"layout\": \"kbdhe.dll\"", "\"hkl\""},
    };
    for (const auto& w : wrong_settings) {
        std::string recipe = tiny_recipe;
        const auto at = recipe.find(w.from);
        ASSERT_NE(at, std::string::npos) << w.from;
        recipe.replace(at, std::string_view(w.from).size(), w.to);
        write_tiny(dir);
        dir.write("recipe/recipe.json", recipe);
        const Built wrong = build(dir);
        EXPECT_EQ(wrong.code, 1) << w.to;
        EXPECT_NE(wrong.err.find(w.named), std::string::npos) << wrong.err;
    }

    EXPECT_EQ(run({"model", "build", "--recipe", "x"}).code, 2);
    EXPECT_EQ(run({"model", "build", "-o", "x"}).code, 2);
    EXPECT_EQ(run({"model", "build", "--recipe", "x", "-o", "y", "--fast"}).code, 2);
}

}  // namespace
