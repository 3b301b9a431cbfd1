#pragma once
// Weights against shapes that code and marks take in a language whose words are letters only
// (Russian, Greek), when English or German text is typed with its layout: a capital right after
// a small letter ("n.:" is "тюЖ", "eBPF" is "уИЗА") and a digit or code symbol beside a letter
// ("ip_mreqn" is "шз_ькуйт", "VT100" is "МЕ100"), or between two letters (a space a dead key
// took). The n-grams never see these: they weigh the lower-cased letters of words. The capital
// keys are matched against the word as typed.

#include "model_build_feature_table.h"
#include "model_build_layouts.h"
#include "model_build_recipe.h"
#include "model_build_word_data.h"

#include <cstddef>

namespace velmora_tool::model_build {

struct code_shape_counts {
    std::size_t inner_capitals = 0;   // small letter and capital, case-sensitive
    std::size_t symbol_neighbours = 0; // letter and symbol, either order, or symbol between letters
};

// Adds the keys for each language of the pair that the settings name.
code_shape_counts add_code_shape_weights(const pair_spec& pair, const language_words& first,
                                         const language_words& second, const layout_set& layouts,
                                         const ngram_settings& settings, feature_table& table);

}  // namespace velmora_tool::model_build
