#pragma once
// Builds small models for tests, tools and benchmarks: kbm keys with their feature groups, the
// language pairs and the application rules, in a few lines each. Dictionary images come from the
// real dictionary builder and stored bytes from the real encoder and compressor, so a model made
// here goes through exactly the path the shipped model takes.

#include "dawg_lite/dictionary_builder.h"
#include "model/logos.h"
#include "model/logos_encoder.h"
#include "model/zstd_stream.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace model_support {

// Kbm keys: a key for the start of a word, and one for a whole word.
inline std::string start_key(std::string_view word) {
    return std::string(1, '\x02').append(word);
}
inline std::string word_key(std::string_view word) {
    return std::string(1, '\x02').append(word).append(1, '\x03');
}

// One classifier feature: pair id, weight and the class bits that are set (0 known,
// 1 case-sensitive, 2 keeps capitals).
struct FeatureSpec {
    std::uint32_t lang = 0;
    std::int32_t weight = 0;
    std::vector<std::size_t> classes;
};

class ModelBuilder {
public:
    // The three pairs of the shipped model: 0 "ru-en", 1 "el-en", 2 "ru-de".
    ModelBuilder& shipped_pairs() {
        return pair(0, "ru-en").pair(1, "el-en").pair(2, "ru-de");
    }

    ModelBuilder& pair(std::uint32_t id, std::string text) {
        pairs_[id] = std::move(text);
        return *this;
    }

    // Kbm keys (probe texts, "\x02" start and "\x03" end markers included) that share one new
    // feature group.
    ModelBuilder& keys(const std::vector<std::string>& keys, const std::vector<FeatureSpec>& features) {
        const auto id = next_group_++;
        std::vector<core::KbmFeature>& group = groups_[id];
        for (const FeatureSpec& spec : features) {
            core::KbmFeature feature;
            feature.lang = spec.lang;
            feature.weight = spec.weight;
            for (const std::size_t bit : spec.classes) feature.classes.set(bit);
            group.push_back(std::move(feature));
        }
        for (const std::string& key : keys) kbm_keys_.emplace_back(key, id);
        return *this;
    }

    ModelBuilder& key(const std::string& key, const std::vector<FeatureSpec>& features) {
        return keys({key}, features);
    }

    // A kbm key that names a group id directly (which need not exist: a damaged model).
    ModelBuilder& key_to_group(const std::string& key, std::uint32_t group) {
        kbm_keys_.emplace_back(key, group);
        return *this;
    }

    // Lower-case fragments of application paths or window titles that share one rule group.
    ModelBuilder& app_rule(const std::vector<std::string>& fragments, const std::vector<std::uint32_t>& codes) {
        const auto id = next_rule_++;
        rules_[id] = codes;
        for (const std::string& fragment : fragments) appex_keys_.emplace_back(fragment, id);
        return *this;
    }

    core::Logos logos(std::string version = "2025.01.04.1") const {
        core::Logos logos;
        logos.version = std::move(version);
        core::KbmSection& kbm = logos.kbm.emplace();
        kbm.dictionary = dawg_lite::build_dictionary_image(kbm_keys_);
        kbm.features = groups_;
        kbm.pairs = pairs_;
        core::AppexSection& appex = logos.appex.emplace();
        appex.dictionary = dawg_lite::build_dictionary_image(appex_keys_);
        appex.groups = rules_;
        return logos;
    }

    // The stored form: encoded and zstd-compressed, as embedded in the program.
    std::vector<std::uint8_t> stored(std::string version = "2025.01.04.1") const {
        return core::compress_model(core::encode_logos(logos(std::move(version))), 3);
    }

private:
    std::map<std::uint32_t, std::string> pairs_;
    std::map<std::uint32_t, std::vector<core::KbmFeature>> groups_;
    std::vector<std::pair<std::string, std::uint32_t>> kbm_keys_;
    std::map<std::uint32_t, std::vector<std::uint32_t>> rules_;
    std::vector<std::pair<std::string, std::uint32_t>> appex_keys_;
    std::uint32_t next_group_ = 0;
    std::uint32_t next_rule_ = 0;
};

}  // namespace model_support
