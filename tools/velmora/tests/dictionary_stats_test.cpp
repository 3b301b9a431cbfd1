#include "dictionary_stats.h"

#include "dawg_lite/dictionary_builder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using velmora_tool::count_dictionary;

TEST(DictionaryStats, CountsEveryKeyOfBuiltImages) {
    std::mt19937 random(7);
    for (const std::size_t size : {0u, 1u, 2u, 17u, 500u, 3000u}) {
        // Short keys over few letters share many prefixes and suffixes: the walk must count
        // each path once even where the graph merges.
        std::set<std::string> keys;
        while (keys.size() < size) {
            std::string key(1 + random() % 8, 'a');
            for (char& c : key) c = static_cast<char>("abc\x02\x03\xd0"[random() % 6]);
            keys.insert(key);
        }
        std::vector<std::pair<std::string, std::uint32_t>> entries;
        for (const std::string& key : keys) entries.emplace_back(key, static_cast<std::uint32_t>(random() % 4));
        const auto image = dawg_lite::build_dictionary_image(entries);
        const auto stats = count_dictionary(image);
        EXPECT_EQ(stats.keys, size);
        EXPECT_EQ(stats.units, (image.size() - 4) / 4);
        EXPECT_FALSE(stats.damaged);
    }
}

TEST(DictionaryStats, SurvivesDamagedImages) {
    EXPECT_EQ(count_dictionary(std::vector<std::uint8_t>{1, 2, 3}).units, 0u);
    // Root offset 0: byte 1 leads from the root to unit 1, whose offset 1 and label 1 lead
    // byte 1 back to unit 1 itself. Built images never loop.
    const std::vector<std::uint8_t> loop = {2, 0, 0, 0, /*root*/ 0, 0, 0, 0, /*unit 1*/ 0x01, 0x05, 0, 0};
    const auto stats = count_dictionary(loop);
    EXPECT_EQ(stats.units, 2u);
    EXPECT_TRUE(stats.damaged);
    EXPECT_EQ(stats.keys, 1u);
}

}  // namespace
