#pragma once
// Keys that leave a word to its context (weight 0 without class bit 0, so the word is ambiguous
// and the words around it decide): tokens with digits or code symbols (v2, /mnt, ip_mreqn) and
// runs of capitals (BPF, CD-ROM, eBPF). Such tokens are seldom words of either language, so the
// n-grams have nothing sound to weigh, and changing one the user meant is the costly mistake.
// A symbol marks a token only where no letter of either language types it in the other layout,
// or words typed in the wrong layout would be marked too.

#include "model_build_feature_table.h"
#include "model_build_layouts.h"
#include "model_build_recipe.h"
#include "model_build_word_data.h"

#include <cstddef>

namespace velmora_tool::model_build {

struct context_marker_counts {
    std::size_t symbols = 0;       // unmarked one-character keys
    std::size_t capital_runs = 0;  // case-sensitive keys of whole tokens of two or three capitals
    std::size_t letter_tokens = 0; // whole tokens of a letter and digits (either way round), or a mark and a letter
    std::size_t plurals = 0;       // case-sensitive whole words of two capitals and "s" (IDs)
};

context_marker_counts add_context_markers(const pair_spec& pair, const language_words& first,
                                          const language_words& second, const layout_set& layouts,
                                          const context_settings& settings, feature_table& table);

}  // namespace velmora_tool::model_build
