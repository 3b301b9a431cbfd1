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

struct ClassifierVerdict {
    verdict_kind kind = verdict_kind::undecided;
    std::string language;  // set for `decided` only

    friend bool operator==(const ClassifierVerdict&, const ClassifierVerdict&) = default;
};

}  // namespace switcher
