/*
 * Turns a KbmSection into a flat feature table reached through a DAWG dictionary. build loads the
 * dictionary, parses each pair text into pairs_ (equal pairs share one pair class) and lays out
 * each group's features contiguously, indexed by group id. A query resolves its pair to a class,
 * visit_word builds a probe from the trimmed word, and visit_probe walks the lower-cased and
 * as-typed probe through the dictionary, passing each matching feature of the found groups to a
 * sink. ListSink keeps the features for the list queries, while SummarySink folds them into the
 * counts and flags behind verdicts, candidate choice and the capital check.
 */
#include "classifier/classifier.h"

#include "classifier/word_probe.h"
#include "util/unicode_text.h"
#include "util/word_tests.h"

#include <utility>

namespace core {

namespace {

// Buffers of one probe walk. They live on the stack of the query: a thread_local with a
// destructor corrupts the heap at thread exit in the static mingw-w64 build, and a word end
// can afford the few small allocations.
struct QueryBuffers {
    // The probe after append_lower_utf8; compared with the probe to decide whether a second
    // dictionary walk is needed.
    std::string lowered;
    // Values from append_substring_values, used as group ids in groups_.
    std::vector<std::uint32_t> ids;
};

// Only classes 0, 1 and 2 survive, mapped onto the three flag bits; any other class is dropped.
// For example, {0, 2, 7} gives class_known | class_keeps_capitals.
std::uint8_t meaningful_class_bits(const ClassSet& classes) noexcept {
    std::uint8_t bits = 0;
    if (classes.test(0)) bits |= class_known;
    if (classes.test(1)) bits |= class_case_sensitive;
    if (classes.test(2)) bits |= class_keeps_capitals;
    return bits;
}

// Keeps the features themselves (for the list-returning queries).
struct ListSink {
    std::vector<FoundFeature>& out;
    void add(std::uint32_t lang, std::int32_t weight, std::uint8_t class_bits) {
        out.push_back({lang, weight, class_bits});
    }
    bool empty() const noexcept { return out.empty(); }
};

// Keeps only what the verdicts and flags need, so the keystroke path builds no list.
struct SummarySink {
    std::size_t count = 0;
    std::uint32_t weight_sum = 0;  // unsigned so that the sum wraps instead of overflowing
    bool zero_weight_unknown = false;
    bool zero_weight_known = false;
    bool any_known = false;
    bool any_keeps_capitals = false;

    void add(std::uint32_t, std::int32_t weight, std::uint8_t class_bits) noexcept {
        ++count;
        weight_sum += static_cast<std::uint32_t>(weight);
        const bool known = (class_bits & class_known) != 0;
        // A zero weight is remembered apart from the sum, split by the known bit; score_word turns
        // these flags into Ambiguous or Known.
        if (weight == 0) (known ? zero_weight_known : zero_weight_unknown) = true;
        any_known = any_known || known;
        any_keeps_capitals = any_keeps_capitals || (class_bits & class_keeps_capitals) != 0;
    }
    bool empty() const noexcept { return count == 0; }

    // Conversion to a signed type is modular since C++20: the wrapped 32-bit sum.
    std::int32_t score() const noexcept { return static_cast<std::int32_t>(weight_sum); }
};

}  // namespace

// Fails with nullopt when the dictionary image does not load or any pair text does not parse.
std::optional<Classifier> Classifier::build(const KbmSection& kbm) {
    auto dictionary = dawg_lite::DawgDictionary::load(kbm.dictionary);
    if (!dictionary) return std::nullopt;
    Classifier classifier(std::move(*dictionary));

    classifier.pairs_.reserve(kbm.pairs.size());
    for (const auto& [id, text] : kbm.pairs) {
        auto pair = parse_language_pair(text);
        if (!pair) return std::nullopt;
        // The class is the pair's index in pairs_, unless an earlier entry names the same pair, in
        // which case that entry's class is reused. For texts ru-en, el-en, ru-en the classes are
        // 0, 1, 0.
        PairClass pair_class = static_cast<PairClass>(classifier.pairs_.size());
        for (const ModelPair& earlier : classifier.pairs_) {
            if (earlier.pair == *pair) {
                pair_class = earlier.pair_class;
                break;
            }
        }
        classifier.pairs_.push_back({id, std::move(*pair), pair_class});
    }

    // A feature whose lang matches no pair id gets no_pair_class, so visit_probe, which returns
    // early for that class, never passes it to a sink.
    const auto pair_class_of = [&](std::uint32_t lang) {
        for (const ModelPair& model_pair : classifier.pairs_) {
            if (model_pair.id == lang) return model_pair.pair_class;
        }
        return no_pair_class;
    };

    // Reserving the total up front keeps features_ from reallocating; each group is then stored as
    // a begin index and a count into it.
    std::size_t total = 0;
    for (const auto& entry : kbm.features) total += entry.second.size();
    classifier.features_.reserve(total);
    classifier.groups_.reserve(kbm.features.size());
    for (const auto& [id, group] : kbm.features) {
        const auto begin = static_cast<std::uint32_t>(classifier.features_.size());
        for (const KbmFeature& feature : group) {
            classifier.features_.push_back(
                {feature.weight, pair_class_of(feature.lang), feature.lang, meaningful_class_bits(feature.classes)});
        }
        classifier.groups_.emplace(id, Group{begin, static_cast<std::uint32_t>(group.size())});
    }
    return classifier;
}

Classifier::PairClass Classifier::find_pair_class(const LanguagePair& pair) const noexcept {
    for (const ModelPair& model_pair : pairs_) {
        if (model_pair.pair == pair) return model_pair.pair_class;
    }
    return no_pair_class;
}

template <class Sink>
void Classifier::visit_probe(std::string_view probe, PairClass pair_class, Sink& sink) const {
    if (pair_class == no_pair_class) return;
    QueryBuffers buffers;

    // Reads buffers.ids as they are when called; a feature passes only if it is in the query's
    // pair class and its case-sensitive bit equals the argument.
    const auto add_group_features = [&](bool case_sensitive) {
        for (const std::uint32_t id : buffers.ids) {
            const auto group = groups_.find(id);
            if (group == groups_.end()) continue;  // only a damaged model names a missing group
            const Feature* feature = features_.data() + group->second.begin;
            for (std::uint32_t k = 0; k < group->second.count; ++k, ++feature) {
                if (feature->pair_class != pair_class) continue;
                if (((feature->class_bits & class_case_sensitive) != 0) != case_sensitive) continue;
                sink.add(feature->lang, feature->weight, feature->class_bits);
            }
        }
    };

    // First pass: the lower-cased probe, feeding only case-insensitive features.
    buffers.lowered.clear();
    aux::append_lower_utf8(probe, buffers.lowered);
    buffers.ids.clear();
    dictionary_.append_substring_values(buffers.lowered, buffers.ids);
    add_group_features(false);

    // Most words are typed in lower case: then the walk over the probe as typed would only
    // repeat the one just made.
    if (buffers.lowered != probe) {
        buffers.ids.clear();
        dictionary_.append_substring_values(probe, buffers.ids);
    }
    // Case-sensitive features always get a pass. For "Hello" the ids come from a second walk over
    // "Hello"; for "hello" they are the ids kept from the first walk.
    add_group_features(true);
}

template <class Sink>
void Classifier::visit_word(std::string_view word, PairClass pair_class, bool closed, Sink& sink) const {
    if (pair_class == no_pair_class) return;
    // A word ending in a separator is treated as closed even when the caller says otherwise.
    closed = closed || aux::ends_with_separator(word);
    const std::string_view trimmed = aux::trim_white_space(word);

    std::string probe;
    make_probe(trimmed, closed, probe);
    visit_probe(probe, pair_class, sink);
    // The punctuation-stripped probe is a fallback: it is tried only when the first probe matched
    // nothing and stripping removed at least one byte.
    if (!sink.empty()) return;

    const std::string_view stripped = strip_word_punctuation(trimmed, closed);
    if (stripped.size() == trimmed.size()) return;
    make_probe(stripped, closed, probe);
    visit_probe(probe, pair_class, sink);
}

std::vector<FoundFeature> Classifier::collect_features(std::string_view probe, const LanguagePair& pair) const {
    std::vector<FoundFeature> found;
    ListSink sink{found};
    visit_probe(probe, find_pair_class(pair), sink);
    return found;
}

std::vector<FoundFeature> Classifier::features_for_word(std::string_view word, const LanguagePair& pair,
                                                        bool closed) const {
    std::vector<FoundFeature> found;
    ListSink sink{found};
    visit_word(word, find_pair_class(pair), closed, sink);
    return found;
}

Verdict Classifier::score_word(std::string_view word, const LanguagePair& pair, bool closed) const {
    const PairClass pair_class = find_pair_class(pair);
    // An unknown pair ends here with score 0, before any dictionary walk.
    if (pair_class == no_pair_class) return {VerdictKind::PairAbsent, 0};
    SummarySink summary;
    visit_word(word, pair_class, closed, summary);
    // Ambiguous takes precedence over Known, and Known over Scored; the score is the wrapped sum
    // of all matched weights, whatever the kind.
    const VerdictKind kind = summary.zero_weight_unknown ? VerdictKind::Ambiguous
                             : summary.zero_weight_known ? VerdictKind::Known
                                                         : VerdictKind::Scored;
    return {kind, summary.score()};
}

CandidateChoice Classifier::choose_candidate(std::string_view first, std::string_view second,
                                             const LanguagePair& pair) const {
    bool conflict = false;
    bool all_zero = true;
    std::optional<std::string_view> forced;
    std::optional<std::string_view> best;
    std::int32_t best_score = 0;

    // Ties keep the first word, since best changes only on a strictly greater score. If both words
    // are Known, the second one is forced because it is assigned last.
    for (const std::string_view word : {first, second}) {
        const Verdict verdict = score_word(word, pair, false);
        switch (verdict.kind) {
            case VerdictKind::PairAbsent:
                all_zero = false;
                break;
            case VerdictKind::Ambiguous:
                conflict = true;
                all_zero = false;
                break;
            case VerdictKind::Known:
                forced = word;
                all_zero = false;
                break;
            case VerdictKind::Scored:
                if (verdict.score != 0) all_zero = false;
                if (!best || verdict.score > best_score) {
                    best = word;
                    best_score = verdict.score;
                }
                break;
        }
    }

    // all_zero is cleared by any PairAbsent or Known word as well as by a nonzero score. So first
    // PairAbsent and second Scored 0 chooses the second word, while two Scored 0 words give
    // Undecided.
    if (conflict) return {ChoiceKind::Conflict, {}};
    if (forced) return {ChoiceKind::Chosen, *forced};
    if (best && !all_zero) return {ChoiceKind::Chosen, *best};
    return {ChoiceKind::Undecided, {}};
}

bool Classifier::has_known_class(std::string_view word, const LanguagePair& pair) const {
    SummarySink summary;
    // Queried as a closed word, so a trailing separator makes no difference here.
    visit_word(word, find_pair_class(pair), true, summary);
    return summary.any_known;
}

bool Classifier::allows_capital_fix(std::string_view word, const LanguagePair& pair) const {
    SummarySink summary;
    visit_word(word, find_pair_class(pair), true, summary);
    // True also when nothing matched at all; only a matched feature with keeps_capitals forbids
    // the fix.
    return !summary.any_keeps_capitals;
}

std::vector<std::string> Classifier::pair_names() const {
    std::vector<std::string> names;
    names.reserve(pairs_.size());
    // In pairs_ order, duplicate pairs included.
    for (const ModelPair& model_pair : pairs_) names.push_back(model_pair.pair.name());
    return names;
}

}  // namespace core
