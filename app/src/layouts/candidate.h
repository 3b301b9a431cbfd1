#pragma once
// The same keystrokes rendered in each layout of a language pair: the two texts the user may have
// meant, each with the language of the layout that produced it.

#include <string>

namespace switcher {

struct Candidate {
    std::string language;
    std::u16string text;
};

struct CandidatePair {
    Candidate first;
    Candidate second;
};

}  // namespace switcher
