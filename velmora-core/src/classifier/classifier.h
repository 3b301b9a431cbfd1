#pragma once
// Judges typed words against a language pair with the weighted dictionary of the model's kbm
// section. Every question rests on one step: collect the features the model attaches to the
// word's text (its probe), keep those of the query's pair, and sum weights or test flags.
//
// A Classifier is immutable once built, so concurrent readers are safe; the core still
// serialises queries with its own lock. Queries reuse per-thread buffers, so after the first
// query on a thread they allocate nothing except the results that are lists.

#include "classifier/language_pair.h"
#include "classifier/verdict.h"
#include "dawg_lite/dictionary.h"
#include "model/logos.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace core {

// Class bits of a feature that carry meaning.
enum ClassBit : std::uint8_t {
    class_known = 1u << 0,           // with weight 0: the word is a known word of the pair
    class_case_sensitive = 1u << 1,  // matched against the word as typed, not lower-cased
    class_keeps_capitals = 1u << 2,  // the word's capitals are meant: never lower them
};

// One feature as the classifier sees it: the model's KbmFeature with its class set reduced to
// the bits above.
struct FoundFeature {
    std::uint32_t lang = 0;  // the model's pair id
    std::int32_t weight = 0;
    std::uint8_t class_bits = 0;

    friend bool operator==(const FoundFeature&, const FoundFeature&) = default;
};

class Classifier {
public:
    // Builds from a decoded kbm section; nullopt when the dictionary image cannot be loaded
    // or a pairs text does not split into two language codes.
    static std::optional<Classifier> build(const KbmSection& kbm);

    // The features of the query pair found for a probe text: first those matched against the
    // lower-cased probe without the case-sensitive bit, then those matched against the probe as
    // typed with it. A key found several times counts every time.
    std::vector<FoundFeature> collect_features(std::string_view probe, const LanguagePair& pair) const;

    // collect_features for the trimmed word (closed when asked, or when the word ends with a
    // separator), retried once without surrounding punctuation when nothing was found.
    std::vector<FoundFeature> features_for_word(std::string_view word, const LanguagePair& pair, bool closed) const;

    Verdict score_word(std::string_view word, const LanguagePair& pair, bool closed) const;

    // Which of two renderings of the same keys was meant (open probes). A Chosen answer views
    // `first` or `second` itself.
    CandidateChoice choose_candidate(std::string_view first, std::string_view second, const LanguagePair& pair) const;

    // Some feature of the whole word marks it as known for the pair, whatever its weight.
    bool has_known_class(std::string_view word, const LanguagePair& pair) const;

    // No feature of the whole word says its capitals are meant (true when nothing is found).
    bool allows_capital_fix(std::string_view word, const LanguagePair& pair) const;

    // "first-second" for every model pair, in the model's pair id order.
    std::vector<std::string> pair_names() const;

    // Sizes, for inspection tools.
    std::size_t group_count() const noexcept { return groups_.size(); }
    std::size_t feature_count() const noexcept { return features_.size(); }
    const dawg_lite::DawgDictionary& dictionary() const noexcept { return dictionary_; }

private:
    // Pair ids whose pairs are equal (in either order) share one pair class, so matching a
    // feature is one integer compare.
    using PairClass = std::uint32_t;
    static constexpr PairClass no_pair_class = 0xFFFF'FFFFu;

    struct ModelPair {
        std::uint32_t id;
        LanguagePair pair;
        PairClass pair_class;
    };

    struct Feature {
        std::int32_t weight;
        PairClass pair_class;  // no_pair_class when its pair id is not a model pair
        std::uint32_t lang;
        std::uint8_t class_bits;
    };

    struct Group {
        std::uint32_t begin;
        std::uint32_t count;
    };

    explicit Classifier(dawg_lite::DawgDictionary dictionary) : dictionary_(std::move(dictionary)) {}

    PairClass find_pair_class(const LanguagePair& pair) const noexcept;

    template <class Sink>
    void visit_probe(std::string_view probe, PairClass pair_class, Sink& sink) const;
    template <class Sink>
    void visit_word(std::string_view word, PairClass pair_class, bool closed, Sink& sink) const;

    dawg_lite::DawgDictionary dictionary_;
    std::vector<ModelPair> pairs_;
    std::vector<Feature> features_;                  // all groups' features, group after group
    std::unordered_map<std::uint32_t, Group> groups_;  // group id -> its run in features_
};

}  // namespace core
