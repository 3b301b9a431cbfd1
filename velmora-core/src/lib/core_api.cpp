// The core's C entry points: argument checks, the word tests that come before the model, and
// the locks around the installed states. Every entry catches everything: a failure inside the
// core must never unwind into a hook callback of the program.
#include "lib/core_api.h"

#include "lib/core_state.h"
#include "lib/language_pair_list.h"
#include "util/unicode_text.h"
#include "util/utf8.h"
#include "util/word_tests.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

static_assert(sizeof(bool) == 1, "bool results cross the interface as one byte");

namespace {

// A text argument that may be read: present and valid UTF-8.
std::optional<std::string_view> readable_text(const char* text) noexcept {
    // A null pointer and invalid UTF-8 both give nullopt, which each entry maps to its fixed
    // answer.
    if (text == nullptr) return std::nullopt;
    const std::string_view view(text);
    if (!aux::is_valid_utf8(view)) return std::nullopt;
    return view;
}

// The word and pair of a query, when all three texts are readable.
struct ReadableQuery {
    std::string_view word;
    core::LanguagePair pair;
};

std::optional<ReadableQuery> readable_query(const WordQuery* query) {
    if (query == nullptr) return std::nullopt;
    const auto word = readable_text(query->word);
    const auto lang1 = readable_text(query->lang1);
    const auto lang2 = readable_text(query->lang2);
    if (!word || !lang1 || !lang2) return std::nullopt;
    // The language codes are copied into the pair, but the word stays a view into the caller's
    // memory, valid only during the call.
    return ReadableQuery{*word, {std::string(*lang1), std::string(*lang2)}};
}

}  // namespace

extern "C" {

std::uint8_t core_app_behavior(const char* application, const char* titles) {
    try {
        // An unreadable text counts as empty instead of failing the call.
        const std::string_view application_text = readable_text(application).value_or(std::string_view());
        const std::string_view titles_text = readable_text(titles).value_or(std::string_view());
        // The test runs under the application-rules lock, which is separate from the classifier's.
        return core::installed_app_rules().read([&](const core::AppRules* rules) -> std::uint8_t {
            if (rules == nullptr || (application_text.empty() && titles_text.empty())) return 0;
            return rules->behavior(application_text, titles_text);
        });
    } catch (...) {
        return 0;
    }
}

std::uint8_t core_pick_candidate(const CandidateText* items, std::int32_t count) {
    try {
        if (count != 2 || items == nullptr) return CORE_PICK_FIRST;
        const auto first = readable_text(items[0].text);
        const auto second = readable_text(items[1].text);
        // The pair comes from items[0] alone; the language fields of items[1] are never read.
        const auto lang1 = readable_text(items[0].lang1);
        const auto lang2 = readable_text(items[0].lang2);
        if (!first || !second || !lang1 || !lang2) return CORE_PICK_FIRST;

        // A vehicle plate number is no word of either language: take the rendering that is one
        // (the first when both are) without asking the model.
        if (aux::is_plate_cyrillic(*first)) return CORE_PICK_FIRST;
        // Both Cyrillic plate tests run before either Latin one, so a second text that is a
        // Cyrillic plate wins over a first text that is a Latin plate.
        if (aux::is_plate_cyrillic(*second)) return CORE_PICK_SECOND;
        if (aux::is_plate_latin(*first)) return CORE_PICK_FIRST;
        if (aux::is_plate_latin(*second)) return CORE_PICK_SECOND;

        const core::LanguagePair pair{std::string(*lang1), std::string(*lang2)};
        return core::installed_classifier().read([&](const core::Classifier* classifier) -> std::uint8_t {
            if (classifier == nullptr) return CORE_PICK_UNDECIDED;
            const core::CandidateChoice choice = classifier->choose_candidate(*first, *second, pair);
            switch (choice.kind) {
                case core::ChoiceKind::Conflict:
                    return CORE_PICK_CONFLICT;
                case core::ChoiceKind::Undecided:
                    return CORE_PICK_UNDECIDED;
                case core::ChoiceKind::Chosen:
                    // Compared by bytes, so two equal texts answer "first".
                    if (choice.word == *first) return CORE_PICK_FIRST;
                    if (choice.word == *second) return CORE_PICK_SECOND;
                    // A chosen word that matches neither text gives no answer.
                    return CORE_PICK_UNDECIDED;
            }
            // Reached only for a kind outside the three handled above.
            return CORE_PICK_UNDECIDED;
        });
    } catch (...) {
        return CORE_PICK_UNDECIDED;
    }
}

bool core_word_ready(const char* word) {
    try {
        const auto text = readable_text(word);
        // word_ready runs only when the text is readable.
        return text && aux::word_ready(*text);
    } catch (...) {
        return false;
    }
}

bool core_is_known_word(const WordQuery* query) {
    try {
        const auto readable = readable_query(query);
        if (!readable) return false;
        return core::installed_classifier().read([&](const core::Classifier* classifier) {
            // With no classifier installed, the answer is false.
            return classifier != nullptr && classifier->has_known_class(readable->word, readable->pair);
        });
    } catch (...) {
        return false;
    }
}

std::uint8_t core_judge_word(const WordQuery* query, std::int32_t* score) {
    // Zeroed first, so every early return and every unjudged answer leave 0.
    if (score != nullptr) *score = 0;
    try {
        const auto readable = readable_query(query);
        if (!readable) return CORE_WORD_UNJUDGED;
        const core::Verdict verdict = core::installed_classifier().read([&](const core::Classifier* classifier) {
            // A missing classifier is folded into PairAbsent, so both cases answer unjudged below.
            return classifier != nullptr ? classifier->score_word(readable->word, readable->pair, false)
                                         : core::Verdict{core::VerdictKind::PairAbsent, 0};
        });
        if (verdict.kind == core::VerdictKind::PairAbsent) return CORE_WORD_UNJUDGED;
        // The score is written only for a judged word.
        if (score != nullptr) *score = verdict.score;
        switch (verdict.kind) {
            case core::VerdictKind::Known:
                return CORE_WORD_KNOWN;
            case core::VerdictKind::Ambiguous:
                return CORE_WORD_AMBIGUOUS;
            // Any other kind is reported as scored, with its summed weights.
            default:
                return CORE_WORD_SCORED;
        }
    } catch (...) {
        if (score != nullptr) *score = 0;
        return CORE_WORD_UNJUDGED;
    }
}

bool core_allows_capital_fix(const WordQuery* query) {
    try {
        const auto readable = readable_query(query);
        if (!readable) return false;
        return core::installed_classifier().read([&](const core::Classifier* classifier) {
            if (classifier == nullptr) return false;
            const std::string_view word = readable->word;
            // The text tests decide before the model is asked; all three must pass.
            if (!aux::ends_with_separator(word) || aux::is_plate_latin(word) || !aux::double_capital(word)) {
                return false;
            }
            return classifier->allows_capital_fix(word, readable->pair);
        });
    } catch (...) {
        return false;
    }
}

bool core_language_pairs(char* buffer, std::int32_t* length) {
    // With a null length nothing is written, and the answer is still true, as on every path here.
    if (length == nullptr) return true;
    // The capacity is read before *length is zeroed, so every failure leaves 0 bytes reported.
    const std::int32_t capacity = *length;
    *length = 0;
    try {
        if (buffer == nullptr || capacity <= 0) return true;
        const auto fitting = static_cast<std::size_t>(capacity);
        const std::string list = core::installed_classifier().read([&](const core::Classifier* classifier) {
            // join_pair_names keeps the list within capacity bytes, so the copy fits in buffer.
            return classifier != nullptr ? core::join_pair_names(classifier->pair_names(), fitting) : std::string();
        });
        // The copy happens after the classifier lock is released.
        std::memcpy(buffer, list.data(), list.size());
        *length = static_cast<std::int32_t>(list.size());
    } catch (...) {
        *length = 0;
    }
    return true;
}

bool core_is_mixed_token(const char* token) {
    try {
        const auto text = readable_text(token);
        // White space at both ends is trimmed before the test.
        return text && aux::is_mixed_token(aux::trim_white_space(*text));
    } catch (...) {
        return false;
    }
}

}  // extern "C"
