#pragma once
// The letters of a language that its layout types with one key each, in both cases, as the
// model build derives them from the language's known words.

#include "model_build_layouts.h"
#include "model_build_word_data.h"

#include <string>
#include <vector>

namespace velmora_tool::model_build {

struct alphabet {
    std::vector<std::string> lower;  // UTF-8, one letter each
    std::vector<std::string> upper;  // the capital of lower[i]
};

// A letter must occur in a good share of the known words, so stray loan-word letters stay out,
// and its capital must be typable with one key of `words`' own layout (its rendering with
// `other`'s layout is one character).
alphabet alphabet_of(const language_words& words, const std::string& other, const layout_set& layouts);

// The UTF-8 form of one code point.
std::string utf8_of(char32_t c);

}  // namespace velmora_tool::model_build
