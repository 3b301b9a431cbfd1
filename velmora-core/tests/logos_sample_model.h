#pragma once
// A small model with every section present, used by the model tests. Each text is distinct so
// that a test can find it in the encoded bytes.

#include "model/logos.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace logos_test {

inline core::Logos sample_logos() {
    using core::ClassSet;
    core::Logos logos;
    logos.version = "2025.01.04.1";

    core::KbmSection& kbm = logos.kbm.emplace();
    kbm.name = "kbm-label";
    kbm.dictionary = {0x10, 0x20, 0x30, 0x40, 0x50};
    kbm.features[3] = {
        core::KbmFeature{0, 0, ClassSet::of({0}), std::nullopt},
        core::KbmFeature{1, -20, ClassSet::of({1, 2, 511}), "dbg-отладка"},
    };
    kbm.features[9] = {};
    kbm.pairs = {{0, "ru-en"}, {1, "el-en"}, {2, "ru-de"}};

    core::AppexSection& appex = logos.appex.emplace();
    appex.name = "appex-label";
    appex.dictionary = {1, 2, 3, 4, 5, 6};
    appex.groups = {{0, {0x1102, 0x2102}}, {4, {0x1104}}, {7, {}}};

    core::FeatsSection& feats = logos.feats.emplace();
    feats.special = {{"safari.app", 1}, {"brave", 1}};
    feats.app_names = {"iterm", "zenterm"};
    feats.values = {25, 25, 2, 25, 100};

    core::AutocorrectSection& autocorrect = logos.autocorrect.emplace();
    autocorrect.dictionary = {9, 8, 7, 6};
    autocorrect.entries = {
        {1, core::AutocorrectEntry{"teh-fix", true, std::nullopt, false}},
        {2, core::AutocorrectEntry{"recieve", false, "alt-text", true}},
    };
    return logos;
}

// Offset of the first occurrence of `text` in `bytes`; throws when it is missing, so a test
// whose fixture changed fails loudly instead of patching the wrong byte.
inline std::size_t offset_of(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    const auto it = std::search(bytes.begin(), bytes.end(), text.begin(), text.end(),
                                [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
    if (it == bytes.end()) throw std::logic_error("text not in the encoded model");
    return static_cast<std::size_t>(it - bytes.begin());
}

inline void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void put_u64(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace logos_test
