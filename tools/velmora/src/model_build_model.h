#pragma once
// Builds a whole model from a recipe: known words and n-gram weights for every pair, the
// application rules, encoded and compressed. The same recipe, data and layouts always give the
// same bytes.

#include "model_build_known_words.h"
#include "model_build_recipe.h"

#include "model/logos.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace velmora_tool::model_build {

struct pair_report {
    std::string name;
    known_word_counts known;
    std::size_t ngram_keys = 0;
    std::size_t dead_keys = 0;
    std::size_t inner_capital_keys = 0;
    std::size_t symbol_neighbour_keys = 0;
};

struct build_report {
    std::vector<std::pair<std::string, std::size_t>> known_per_language;  // language, known words
    std::vector<pair_report> pairs;
    std::size_t keys = 0;
    std::size_t groups = 0;
    std::size_t features = 0;
};

struct built_model {
    core::Logos logos;
    std::vector<std::uint8_t> decoded;
    std::vector<std::uint8_t> stored;
    build_report report;
};

// `progress`, when given, receives one line per step. Raises recipe_error, data_error,
// appex_error or libkeyboard::layout_error.
built_model build_model(const recipe& r, const std::filesystem::path& data_dir,
                        const std::filesystem::path& layouts_dir, std::ostream* progress = nullptr);

}  // namespace velmora_tool::model_build
