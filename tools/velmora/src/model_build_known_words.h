#pragma once
// The known words of a language pair: each language's words marked known (weight 0, class bit
// 0), settled by frequency where a word's rendering in the other layout is a real word too, and
// marked ambiguous (weight 0 without bit 0) where neither side clearly dominates. A word followed
// by a mark is judged with the mark inside, so the keys also come with the recipe's leading and
// trailing marks, and a word whose keys type a word of the other language and a mark ("it." ->
// "шею") is weighed against it as against any word real in both renderings.

#include "model_build_feature_table.h"
#include "model_build_layouts.h"
#include "model_build_recipe.h"
#include "model_build_word_data.h"

#include <cstddef>

namespace velmora_tool::model_build {

struct known_word_counts {
    std::size_t known_words = 0;      // words with whole-word keys "\x02word\x03" marked known
    std::size_t start_keys = 0;       // word starts "\x02wor" marked known
    std::size_t covered_words = 0;    // known words a start key already covers
    std::size_t settled_overlaps = 0; // real in both renderings, one side clearly more frequent
    std::size_t ambiguous_words = 0;  // real in both renderings, marked ambiguous
    std::size_t capital_keys = 0;     // case-sensitive keys of words that keep their capitals
    std::size_t code_words = 0;       // code words known (the rest type a word of the other language)
};

// Adds the known, ambiguous and capital keys of `pair` to `table`. `first` and `second` are the
// words of the pair's two languages.
known_word_counts add_known_words(const pair_spec& pair, const language_words& first, const language_words& second,
                                  const layout_set& layouts, const known_settings& settings, feature_table& table);

}  // namespace velmora_tool::model_build
