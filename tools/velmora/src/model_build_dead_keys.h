#pragma once
// Probes that end with a dead key's own character. The engine judges a word on every key, so a
// word typed with a layout whose dead key waits for the next letter is judged with that key's
// character at its end ("τιμ΄" while "τιμή" is typed). Correcting the word at that moment would
// type the waiting character as text, which no later correction removes; so a rendering holding
// a dead key's character must lose to the other one, and the word is decided one key later,
// when the character is composed. A dead key's character followed by one it does not compose
// with is no longer waiting ("^X"): that pair of characters takes the weight back.

#include "model_build_feature_table.h"
#include "model_build_layouts.h"
#include "model_build_recipe.h"

#include <cstddef>
#include <cstdint>

namespace velmora_tool::model_build {

// Adds the key of every dead key's character of the pair's two layouts, with `weight` (0: adds
// nothing). Returns the number of keys added.
std::size_t add_dead_key_weights(const pair_spec& pair, const layout_set& layouts, std::int32_t weight,
                                 feature_table& table);

}  // namespace velmora_tool::model_build
