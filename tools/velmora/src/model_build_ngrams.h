#pragma once
// Character n-gram weights of a language pair: for every probe key (an n-gram inside a word, a
// word start "\x02ab", a word end "ab\x03"), how much more often it occurs in real words of the
// pair's languages than in words typed with the other language's layout, as a log-likelihood
// ratio scaled and rounded to a small integer. A candidate's score is the plain sum of the
// weights of the keys its probe contains, so the rendering that looks more like a real word wins.

#include "model_build_recipe.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velmora_tool::model_build {

// Weighted occurrences of probe keys, found as the classifier finds them in a word's closed probe:
// every occurrence counts.
class ngram_counter {
public:
    explicit ngram_counter(const ngram_settings& settings) : settings_(settings) {}

    // `text`: a lower-cased word as typed (it may end with a mark such as ",").
    void add(std::string_view text, double weight);

    // Key -> weighted count.
    std::map<std::string, double> sorted_counts() const;

private:
    struct text_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    void count(std::string_view key, double weight);

    ngram_settings settings_;
    std::unordered_map<std::string, double, text_hash, std::equal_to<>> counts_;
    std::string buffer_;
};

// Keys whose rounded weight is not 0 (a zero weight would mark the word ambiguous), with their
// weights: round(scale * ln((real + smoothing) / (wrong + smoothing))), clamped to the range of
// the settings. Keys seen less than min_count times in both together are left out. `real` and
// `wrong` must hold the same total weight for the ratio to mean what it says.
std::map<std::string, std::int32_t> ngram_weights(const ngram_counter& real, const ngram_counter& wrong,
                                                  const ngram_settings& settings);

}  // namespace velmora_tool::model_build
