#pragma once
// What the classifier concludes about one word, and about a choice between two renderings.

#include <cstdint>
#include <string_view>

namespace core {

enum class VerdictKind : std::uint8_t {
    PairAbsent = 0,  // the model does not judge the query's language pair
    Scored = 1,      // no zero-weight feature: the score alone speaks
    Known = 2,       // a zero-weight feature marks the word as a known word of the pair
    Ambiguous = 3,   // a zero-weight feature marks the word as ambiguous for the pair
};

// "PairAbsent", "Scored", "Known" or "Ambiguous".
constexpr std::string_view verdict_kind_name(VerdictKind kind) noexcept {
    switch (kind) {
        case VerdictKind::PairAbsent:
            return "PairAbsent";
        case VerdictKind::Scored:
            return "Scored";
        case VerdictKind::Known:
            return "Known";
        case VerdictKind::Ambiguous:
            return "Ambiguous";
    }
    return "unknown";
}

struct Verdict {
    VerdictKind kind = VerdictKind::PairAbsent;
    std::int32_t score = 0;  // sum of the weights of every collected feature, wrapping

    friend bool operator==(const Verdict&, const Verdict&) = default;
};

enum class ChoiceKind : std::uint8_t {
    Chosen,     // `word` is the rendering the model prefers
    Conflict,   // one rendering is ambiguous for the pair: do not act
    Undecided,  // no evidence for either rendering
};

struct CandidateChoice {
    ChoiceKind kind = ChoiceKind::Undecided;
    // For Chosen: the chosen argument itself (it views the caller's text). Empty otherwise.
    std::string_view word;
};

}  // namespace core
