#pragma once
// What the classifier concluded about a word typed in one of two layouts.

#include <cstdint>
#include <string>

namespace switcher {

enum class verdict_kind : std::uint8_t {
    undecided = 0,  // no evidence either way: leave the word alone
    conflict = 1,   // the word reads as a word in both layouts
    decided = 2,    // `language` names the layout the word was meant in
};

// What the model finds in one rendering on its own (see core_judge_word).
enum class evidence_kind : std::uint8_t {
    none = 0,       // not judged (no model, a pair the model lacks)
    scored = 1,     // no known word: `score` is the evidence, below 0 against it
    known = 2,      // a known word of its language, or the start of one
    ambiguous = 3,  // marked as reading alike in both layouts
};

struct word_evidence {
    evidence_kind kind = evidence_kind::none;
    std::int32_t score = 0;
};

struct ClassifierVerdict {
    verdict_kind kind = verdict_kind::undecided;
    std::string language;  // set for `decided` only

    friend bool operator==(const ClassifierVerdict&, const ClassifierVerdict&) = default;
};

}  // namespace switcher
