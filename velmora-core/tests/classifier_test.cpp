/*
 * Tests core::Classifier built from a KBM section, either from the shared small model or from a
 * ModelBuilder model made for one test. Most tests go through score_word, which returns a Verdict
 * kind and a summed weight for a word and a language pair. Others check the raw features that
 * collect_features finds, the choice choose_candidate makes between two renderings, the
 * known-class and capital checks, the pair names, and the sections Classifier::build refuses. A
 * ModelBuilder lists pairs by id and name, then keys whose features give a pair id, a weight and a
 * list of flag numbers.
 */
#include "classifier/classifier.h"

#include "support/model_builder.h"
#include "support/small_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using core::CandidateChoice;
using core::ChoiceKind;
using core::Classifier;
using core::FoundFeature;
using core::LanguagePair;
using core::Verdict;
using core::VerdictKind;
using model_support::ModelBuilder;
using model_support::start_key;
using model_support::word_key;

const LanguagePair ru_en{"ru", "en"};
const LanguagePair en_ru{"en", "ru"};
const LanguagePair el_en{"el", "en"};
const LanguagePair ru_de{"ru", "de"};
const LanguagePair absent{"xx", "yy"};

// Turns a model into a classifier or throws, so a model a test means to be valid fails that test
// at once instead of leaving an empty optional to be dereferenced.
Classifier build(const ModelBuilder& model) {
    auto classifier = Classifier::build(*model.logos().kbm);
    if (!classifier) throw std::logic_error("test model does not build");
    return std::move(*classifier);
}

// Built once on first use as a function-local static, then shared read-only by every test that
// calls this.
const Classifier& small_classifier() {
    static const Classifier classifier = build(model_support::small_model());
    return classifier;
}

// One row of the score_word table. closed asks for the probe of a finished word, though a trailing
// separator in word closes it anyway. expected holds both the verdict kind and the summed weight.
struct ScoreCase {
    const char* word;
    LanguagePair pair;
    bool closed;
    Verdict expected;
};

class ScoreWord : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreWord, GivesTheVerdictOfTheCollectedFeatures) {
    const ScoreCase& c = GetParam();
    // The message names word, pair and probe mode, since the rows share one test name and differ
    // only by index.
    EXPECT_EQ(small_classifier().score_word(c.word, c.pair, c.closed), c.expected)
        << c.word << " " << c.pair.name() << (c.closed ? " closed" : " open");
}

INSTANTIATE_TEST_SUITE_P(
    SmallModel, ScoreWord,
    testing::Values(
        // The examples of a model of this shape: the wrong-layout rendering gathers negative
        // weights, the word itself a known feature.
        ScoreCase{"ghbdtn", ru_en, false, {VerdictKind::Scored, -9}},
        ScoreCase{"привет", ru_en, false, {VerdictKind::Known, 0}},
        ScoreCase{"hello", ru_en, false, {VerdictKind::Known, 5}},
        ScoreCase{"руддщ", ru_en, false, {VerdictKind::Scored, 0}},
        // Pairs compare in either order; a pair the model lacks is not looked at.
        ScoreCase{"привет", en_ru, false, {VerdictKind::Known, 0}},
        ScoreCase{"привет", absent, false, {VerdictKind::PairAbsent, 0}},
        ScoreCase{"hello", ru_de, false, {VerdictKind::Scored, 0}},
        // A zero weight without the known bit makes the word ambiguous, whatever else is found.
        ScoreCase{"ababa", ru_en, true, {VerdictKind::Ambiguous, 0}},
        ScoreCase{"ababa", el_en, true, {VerdictKind::Ambiguous, 5}},
        ScoreCase{"ababa", el_en, false, {VerdictKind::Scored, 0}},
        // A trailing separator closes the probe even when an open probe is asked for.
        ScoreCase{"ababa ", el_en, false, {VerdictKind::Ambiguous, 5}},
        ScoreCase{"ababa-", el_en, false, {VerdictKind::Ambiguous, 5}},
        // Case-sensitive features match the word as typed only.
        ScoreCase{"AT&T ", ru_en, false, {VerdictKind::Known, 5}},
        ScoreCase{"at&t ", ru_en, false, {VerdictKind::Scored, 0}},
        ScoreCase{"an ", ru_en, false, {VerdictKind::Known, 5}},
        ScoreCase{"AN ", ru_en, false, {VerdictKind::Scored, 5}},
        // Upper-case typing is lowered first, Greek final sigma included.
        ScoreCase{"ПРИВЕТ", ru_en, false, {VerdictKind::Known, 0}},
        ScoreCase{"ΛΟΓΟΣ ", el_en, false, {VerdictKind::Known, 0}},
        // A key found twice counts twice; unmarked keys match inside the word.
        ScoreCase{"x#00b#00b", ru_en, false, {VerdictKind::Scored, -6}},
        // Nothing found for the word as typed: looked up again without surrounding punctuation.
        ScoreCase{"(привет", ru_en, false, {VerdictKind::Known, 0}},
        ScoreCase{"мир! ", ru_en, false, {VerdictKind::Known, 0}},
        ScoreCase{"мир!", ru_en, false, {VerdictKind::Scored, 0}},
        ScoreCase{"  привет\t", ru_en, false, {VerdictKind::Known, 0}},
        ScoreCase{"", ru_en, false, {VerdictKind::Scored, 0}}));

TEST(Classifier, SumsWeightsWithTwoComplementWrapping) {
    ModelBuilder model;
    // Two features of INT32_MAX and 1 on the same key must sum to INT32_MIN: the total wraps like
    // two's-complement arithmetic instead of saturating or failing.
    model.pair(0, "ru-en").key(start_key("wrap"), {{0, std::numeric_limits<std::int32_t>::max(), {}}, {0, 1, {}}});
    EXPECT_EQ(build(model).score_word("wrap", ru_en, false),
              (Verdict{VerdictKind::Scored, std::numeric_limits<std::int32_t>::min()}));
}

TEST(Classifier, CollectsLowerCasedMatchesBeforeCaseSensitiveOnes) {
    ModelBuilder model;
    model.pair(0, "ru-en").pair(1, "el-en");
    model.key(start_key("Ab"), {{0, 1, {1}}, {0, 2, {1}}, {0, 9, {}}});  // the last one never matches "\x02ab"
    model.key("cd", {{0, 3, {}}, {1, 4, {}}, {0, 5, {1}}});  // found in both the lowered and the typed probe
    const Classifier classifier = build(model);
    // The same start-key probe is asked for two pairs, so the pair filter is the only difference
    // between the two answers.
    const std::string probe = start_key("Abcd");
    // Expected order: first the one plain "cd" match, with 0 in its last field, then the features
    // that carry flag 1, which match the typed capitals and carry 2 in their last field. The plain
    // ru-en "cd" feature appears once, although "cd" is in both the lowered and the typed probe.
    EXPECT_EQ(classifier.collect_features(probe, ru_en),
              (std::vector<FoundFeature>{{0, 3, 0}, {0, 1, 2}, {0, 2, 2}, {0, 5, 2}}));
    EXPECT_EQ(classifier.collect_features(probe, el_en), (std::vector<FoundFeature>{{1, 4, 0}}));
}

TEST(Classifier, ModelPairsWithTheSameLanguagesAreOnePair) {
    ModelBuilder model;
    // Ids 0 and 7 name the same two languages in opposite order, so both features count for ru_en:
    // 2 + 3 = 5.
    model.pair(0, "ru-en").pair(7, "en-ru");
    model.key(start_key("word"), {{0, 2, {}}, {7, 3, {}}});
    EXPECT_EQ(build(model).score_word("word", ru_en, false), (Verdict{VerdictKind::Scored, 5}));
}

// A row of the choose_candidate table, giving the two texts, the pair, the expected kind and which
// argument the answer must point at.
struct ChoiceCase {
    const char* first;
    const char* second;
    LanguagePair pair;
    ChoiceKind kind;
    int chosen;  // 0 first, 1 second, -1 none
};

class ChooseCandidate : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseCandidate, FollowsConflictThenKnownThenBestScore) {
    // Rebuilt for each row: scores of 3, 3, 4, -2 and -5, two known keys (one also carrying -7)
    // and one key with zero weight and no known bit. Any other word scores 0.
    ModelBuilder model;
    model.pair(0, "ru-en");
    model.key(start_key("three"), {{0, 3, {}}});
    model.key(start_key("tri"), {{0, 3, {}}});
    model.key(start_key("four"), {{0, 4, {}}});
    model.key(start_key("minus2"), {{0, -2, {}}});
    model.key(start_key("minus5"), {{0, -5, {}}});
    model.key(start_key("known"), {{0, 0, {0}}, {0, -7, {}}});
    model.key(start_key("famous"), {{0, 0, {0}}});
    model.key(start_key("ambiguous"), {{0, 0, {}}});
    const Classifier classifier = build(model);

    const ChoiceCase& c = GetParam();
    // Copies with storage of their own, since the answer is a view that must point into one of
    // them.
    const std::string first = c.first;
    const std::string second = c.second;
    const CandidateChoice choice = classifier.choose_candidate(first, second, c.pair);
    EXPECT_EQ(choice.kind, c.kind) << first << " / " << second;
    if (c.chosen >= 0) {
        // The answer views the argument itself, so equal texts are told apart by address.
        EXPECT_EQ(choice.word.data(), (c.chosen == 0 ? first : second).data()) << first << " / " << second;
    }
}

// The rows fix the order of the rules. A known word beside an ambiguous one is a conflict either
// way round. Otherwise a known word beats any score, and the second wins when both are known.
// Otherwise the higher signed score wins, with the first kept on a tie. All-zero scores or a pair
// the model lacks leave the choice undecided, and the en_ru row shows the pair matched in either
// order.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseCandidate,
    testing::Values(ChoiceCase{"three", "tri", ru_en, ChoiceKind::Chosen, 0},  // equal scores keep the first
                    ChoiceCase{"three", "four", ru_en, ChoiceKind::Chosen, 1},
                    ChoiceCase{"four", "three", ru_en, ChoiceKind::Chosen, 0},
                    ChoiceCase{"minus5", "minus2", ru_en, ChoiceKind::Chosen, 1},  // signed comparison
                    ChoiceCase{"nothing", "minus2", ru_en, ChoiceKind::Chosen, 0},
                    ChoiceCase{"nothing", "none", ru_en, ChoiceKind::Undecided, -1},  // every score 0
                    ChoiceCase{"known", "four", ru_en, ChoiceKind::Chosen, 0},  // known beats any score
                    ChoiceCase{"four", "known", ru_en, ChoiceKind::Chosen, 1},
                    ChoiceCase{"known", "famous", ru_en, ChoiceKind::Chosen, 1},  // the later known word
                    ChoiceCase{"ambiguous", "known", ru_en, ChoiceKind::Conflict, -1},
                    ChoiceCase{"known", "ambiguous", ru_en, ChoiceKind::Conflict, -1},
                    ChoiceCase{"four", "three", absent, ChoiceKind::Undecided, -1},
                    ChoiceCase{"four", "three", en_ru, ChoiceKind::Chosen, 0}));

TEST(Classifier, KnownClassAndCapitalsLookAtTheWholeWord) {
    ModelBuilder model;
    model.pair(0, "ru-en");
    model.key(word_key("iphone"), {{0, 4, {0, 2}}});  // known with a weight, capitals meant
    model.key(start_key("iph"), {{0, -3, {}}});
    const Classifier classifier = build(model);
    EXPECT_TRUE(classifier.has_known_class("iphone", ru_en));  // closed probe, any weight
    EXPECT_FALSE(classifier.has_known_class("iph", ru_en));
    EXPECT_FALSE(classifier.has_known_class("iphone", absent));
    // Refused because the whole word, lowered, hits the key that keeps its capitals. "IPh" hits
    // only the start key, which has no such flag. A word that finds nothing, or a pair the model
    // lacks, is allowed.
    EXPECT_FALSE(classifier.allows_capital_fix("IPhone", ru_en));
    EXPECT_TRUE(classifier.allows_capital_fix("IPh", ru_en));
    EXPECT_TRUE(classifier.allows_capital_fix("unknown", ru_en));  // nothing found
    EXPECT_TRUE(classifier.allows_capital_fix("IPhone", absent));

    EXPECT_TRUE(small_classifier().has_known_class("привет", ru_en));
    EXPECT_FALSE(small_classifier().has_known_class("ababa", ru_en));  // zero weight, no known bit
    EXPECT_FALSE(small_classifier().allows_capital_fix("MCdonald", ru_en));
    EXPECT_TRUE(small_classifier().allows_capital_fix("HEllo", ru_en));
}

TEST(Classifier, NamesEveryModelPair) {
    std::vector<std::string> names = small_classifier().pair_names();
    // Sorted first, since the test asks only which names exist and not their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"el-en", "ru-de", "ru-en"}));
}

TEST(Classifier, RefusesUnusableKbmSections) {
    // Each bad name sits beside a good pair, so the refusal comes from that name alone. Each is
    // either missing a '-', has two of them, or has an empty language on one side.
    for (const char* pair : {"ru", "ru-en-de", "-en", "ru-", ""}) {
        ModelBuilder model;
        model.pair(0, "ru-en").pair(1, pair);
        EXPECT_FALSE(Classifier::build(*model.logos().kbm)) << '"' << pair << '"';
    }
    core::KbmSection kbm = *model_support::small_model().logos().kbm;
    // Three dictionary entries are too few to build. Four build a classifier that finds nothing,
    // so every word scores Scored 0.
    kbm.dictionary.resize(3);
    EXPECT_FALSE(Classifier::build(kbm));
    kbm.dictionary.resize(4);  // no units at all: builds, and finds nothing
    const auto empty = Classifier::build(kbm);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->score_word("привет", ru_en, false), (Verdict{VerdictKind::Scored, 0}));
}

TEST(Classifier, SkipsMissingGroupsAndFeaturesOfUnknownPairs) {
    ModelBuilder model;
    model.pair(0, "ru-en");
    // The key points at group 4242, which the model does not hold, so the word scores as if
    // nothing matched instead of failing.
    model.key_to_group(start_key("lost"), 4242);
    // The feature of unknown pair id 9 is skipped, while the ru-en feature on the same key still
    // counts, which gives -1.
    model.key(start_key("stray"), {{9, 0, {}}, {0, -1, {}}});
    const Classifier classifier = build(model);
    EXPECT_EQ(classifier.score_word("lost", ru_en, false), (Verdict{VerdictKind::Scored, 0}));
    EXPECT_EQ(classifier.score_word("stray", ru_en, false), (Verdict{VerdictKind::Scored, -1}));
}

}  // namespace
