#include "model_build_ngrams.h"

#include "util/code_points.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace velmora_tool::model_build {

namespace {

constexpr char start_marker = '\x02';
constexpr char end_marker = '\x03';

}  // namespace

void ngram_counter::count(std::string_view key, double weight) {
    const auto it = counts_.find(key);
    if (it != counts_.end()) {
        it->second += weight;
    } else {
        counts_.emplace(std::string(key), weight);
    }
}

void ngram_counter::add(std::string_view text, double weight) {
    if (text.empty()) return;
    // Byte offsets of the characters, and the end.
    std::vector<std::size_t> at;
    for (auto it = aux::code_point_iterator(text, 0); it.offset() < text.size(); ++it) at.push_back(it.offset());
    const std::size_t chars = at.size();
    at.push_back(text.size());

    for (const std::uint32_t n : settings_.inner_orders) {
        for (std::size_t i = 0; i + n <= chars; ++i) count(text.substr(at[i], at[i + n] - at[i]), weight);
    }
    for (const std::uint32_t n : settings_.start_orders) {
        if (n > chars) break;
        buffer_.assign(1, start_marker);
        buffer_.append(text.substr(0, at[n]));
        count(buffer_, weight);
    }
    for (const std::uint32_t n : settings_.end_orders) {
        if (n > chars) break;
        buffer_.assign(text.substr(at[chars - n]));
        buffer_.push_back(end_marker);
        count(buffer_, weight);
    }
}

std::map<std::string, double> ngram_counter::sorted_counts() const { return {counts_.begin(), counts_.end()}; }

std::map<std::string, std::int32_t> ngram_weights(const ngram_counter& real, const ngram_counter& wrong,
                                                  const ngram_settings& settings) {
    const std::map<std::string, double> real_counts = real.sorted_counts();
    const std::map<std::string, double> wrong_counts = wrong.sorted_counts();
    std::map<std::string, std::int32_t> weights;
    const auto weigh = [&](const std::string& key, double r, double w) {
        if (r + w < settings.min_count) return;
        const double ratio = std::log((r + settings.smoothing) / (w + settings.smoothing));
        const double scaled = std::clamp(std::round(settings.scale * ratio), static_cast<double>(settings.min_weight),
                                         static_cast<double>(settings.max_weight));
        const auto weight = static_cast<std::int32_t>(scaled);
        if (std::abs(weight) >= settings.min_abs_weight) weights.emplace(key, weight);
    };
    // Both maps are sorted: one merge visits every key once, in order.
    auto r = real_counts.begin();
    auto w = wrong_counts.begin();
    while (r != real_counts.end() || w != wrong_counts.end()) {
        if (w == wrong_counts.end() || (r != real_counts.end() && r->first < w->first)) {
            weigh(r->first, r->second, 0);
            ++r;
        } else if (r == real_counts.end() || w->first < r->first) {
            weigh(w->first, 0, w->second);
            ++w;
        } else {
            weigh(r->first, r->second, w->second);
            ++r;
            ++w;
        }
    }
    return weights;
}

}  // namespace velmora_tool::model_build
