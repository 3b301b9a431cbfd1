#include "model_build_feature_table.h"

#include "dawg_lite/dictionary_builder.h"

#include <algorithm>
#include <tuple>

namespace velmora_tool::model_build {

namespace {

bool feature_less(const core::KbmFeature& a, const core::KbmFeature& b) {
    return std::tie(a.lang, a.weight, a.classes.words()) < std::tie(b.lang, b.weight, b.classes.words());
}

struct features_less {
    bool operator()(const std::vector<core::KbmFeature>& a, const std::vector<core::KbmFeature>& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), feature_less);
    }
};

}  // namespace

void feature_table::add(const std::string& key, std::uint32_t pair, std::int32_t weight,
                        std::initializer_list<std::size_t> class_bits) {
    core::KbmFeature feature;
    feature.lang = pair;
    feature.weight = weight;
    for (const std::size_t bit : class_bits) feature.classes.set(bit);
    std::vector<core::KbmFeature>& features = keys_[key];
    const auto at = std::lower_bound(features.begin(), features.end(), feature, feature_less);
    if (at != features.end() && *at == feature) return;
    features.insert(at, std::move(feature));
}

const std::vector<core::KbmFeature>* feature_table::find(const std::string& key) const {
    const auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &it->second;
}

core::KbmSection assemble_kbm(const feature_table& table, const std::vector<pair_spec>& pairs) {
    core::KbmSection kbm;
    std::map<std::vector<core::KbmFeature>, std::uint32_t, features_less> group_ids;
    std::vector<std::pair<std::string, std::uint32_t>> entries;
    entries.reserve(table.key_count());
    for (const auto& [key, features] : table.keys()) {
        const auto [it, added] = group_ids.emplace(features, static_cast<std::uint32_t>(group_ids.size()));
        if (added) kbm.features.emplace(it->second, features);
        entries.emplace_back(key, it->second);
    }
    kbm.dictionary = dawg_lite::build_dictionary_image(std::move(entries));
    for (const pair_spec& pair : pairs) kbm.pairs.emplace(pair.id, pair.name());
    return kbm;
}

}  // namespace velmora_tool::model_build
