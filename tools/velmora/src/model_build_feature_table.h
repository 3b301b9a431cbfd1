#pragma once
// The classifier features of a model being built, by probe key, and their packing into the kbm
// section: keys with equal feature lists share one group, and the dictionary maps each key to
// its group.

#include "model_build_recipe.h"

#include "model/logos.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace velmora_tool::model_build {

class feature_table {
public:
    // Adds one feature to `key`; the same feature added twice is kept once.
    void add(const std::string& key, std::uint32_t pair, std::int32_t weight, std::initializer_list<std::size_t> class_bits);

    // The features of `key` (sorted), or none.
    const std::vector<core::KbmFeature>* find(const std::string& key) const;

    std::size_t key_count() const noexcept { return keys_.size(); }
    const std::map<std::string, std::vector<core::KbmFeature>>& keys() const noexcept { return keys_; }

private:
    std::map<std::string, std::vector<core::KbmFeature>> keys_;
};

// The kbm section: groups numbered from 0 in the order of their first key, the dictionary image
// over all keys, and the pairs. Deterministic: the same table gives the same section.
core::KbmSection assemble_kbm(const feature_table& table, const std::vector<pair_spec>& pairs);

}  // namespace velmora_tool::model_build
