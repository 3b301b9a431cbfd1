/*
 * Checks the builder against independent oracles on random and crafted key sets. A map of the keys
 * gives brute-force prefix and substring answers. A separate walker decodes the raw units by
 * itself and lists every key the image reaches, so a stray extra key is caught. Further tests
 * cover the empty set, refused input, output that ignores entry order, endings stored only once,
 * and a packing option that inserts a gap of empty units so that far offsets must use the 256-step
 * form or a copied node. Every random set comes from a generator seeded from the case, so runs
 * repeat exactly.
 */
#include "dawg_lite/dictionary.h"
#include "dawg_lite/dictionary_builder.h"
#include "dawg_lite/double_array_packer.h"
#include "dawg_lite/minimal_dawg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using dawg_lite::DawgDictionary;
using entry_list = std::vector<std::pair<std::string, std::uint32_t>>;
using key_map = std::map<std::string, std::uint32_t>;
using values = std::vector<std::uint32_t>;

// The loop starts at 4 to skip the header, and a trailing partial unit is left out. The top byte
// is cast before `<< 24`, because shifting the promoted int by 24 could overflow into its sign
// bit.
std::vector<std::uint32_t> units_of(const std::vector<std::uint8_t>& image) {
    std::vector<std::uint32_t> units;
    for (std::size_t i = 4; i + 4 <= image.size(); i += 4)
        units.push_back(image[i] | image[i + 1] << 8 | image[i + 2] << 16 | static_cast<std::uint32_t>(image[i + 3]) << 24);
    return units;
}

// Lists every key an image holds by trying all 255 bytes at every node it reaches, decoding the
// units on its own: an image that holds a key the builder was not given shows up here.
class image_walker {
public:
    explicit image_walker(std::vector<std::uint32_t> units) : units_(std::move(units)) {}

    // The length bound stops recursion on a cycle or a deep chain. Callers pass the longest key
    // length plus one, so a key one byte longer than any real key still shows up. An image with no
    // units yields an empty map.
    key_map all_keys(std::size_t max_key_length) {
        key_map keys;
        std::string key;
        if (!units_.empty()) visit(0, key, keys, max_key_length);
        return keys;
    }

private:
    // With bit 9 set, the stored field counts steps of 256 units, so a field of 5 means offset
    // 1280.
    static std::uint32_t offset(std::uint32_t u) { return (u & 0x200) != 0 ? (u >> 10) << 8 : u >> 10; }

    void visit(std::size_t node, std::string& key, key_map& keys, std::size_t max_key_length) {
        const std::uint32_t u = units_[node];
        if ((u & 0x100) != 0) {
            const std::size_t at = node ^ offset(u);
            // A value slot outside the image is recorded as 0xFFFFFFFF, which no value below 2^31
            // can equal, so the map comparison fails. Bit 31 is masked off the value unit.
            keys[key] = at < units_.size() ? units_[at] & 0x7FFF'FFFF : 0xFFFF'FFFF;
        }
        if (key.size() == max_key_length) return;
        // The loop starts at 1 because NUL is never a label. A child counts only when bit 31 is
        // clear and its low byte equals b, which rules out leaves and units that belong to other
        // nodes.
        for (std::uint32_t b = 1; b <= 255; ++b) {
            const std::size_t next = node ^ offset(u) ^ b;
            if (next >= units_.size() || (units_[next] & 0x8000'00FF) != b) continue;
            key.push_back(static_cast<char>(b));
            visit(next, key, keys, max_key_length);
            key.pop_back();
        }
    }

    std::vector<std::uint32_t> units_;
};

values oracle_prefix_values(const key_map& keys, std::string_view text) {
    values out;
    // Only lengths from 1 upward are tried, because the builder refuses empty keys; answers come
    // out shortest first, matching the reader's order.
    for (std::size_t length = 1; length <= text.size(); ++length) {
        const auto it = keys.find(std::string(text.substr(0, length)));
        if (it != keys.end()) out.push_back(it->second);
    }
    return out;
}

values oracle_substring_values(const key_map& keys, std::string_view text) {
    values out;
    // This concatenates the prefix answers from each start offset in order. For example, keys {ab:
    // 1} over "abab" give {1} at offset 0, nothing at 1, {1} at 2 and nothing at 3.
    for (std::size_t start = 0; start < text.size(); ++start) {
        const values here = oracle_prefix_values(keys, text.substr(start));
        out.insert(out.end(), here.begin(), here.end());
    }
    return out;
}

// Checks a dictionary against the key set that built it: the exact key set, every key's own
// prefix answer, and both queries over texts stitched from key pieces and stray bytes.
void expect_matches_oracle(const std::vector<std::uint8_t>& image, const key_map& keys, std::mt19937& rng,
                           bool walk_every_byte = true) {
    const auto dictionary = DawgDictionary::load(image);
    ASSERT_TRUE(dictionary);

    // The walker tries 255 bytes at every node, so callers turn it off for large sets.
    if (walk_every_byte) {
        std::size_t longest = 0;
        for (const auto& [key, value] : keys) longest = std::max(longest, key.size());
        // The whole maps are compared, so a missing key, an extra key and a wrong value all fail.
        EXPECT_TRUE(image_walker(units_of(image)).all_keys(longest + 1) == keys);
    }

    // A key's own prefix answer must end with its own value, since the longest matching prefix is
    // the key itself.
    for (const auto& [key, value] : keys) {
        const values got = dictionary->prefix_values(key);
        ASSERT_FALSE(got.empty()) << key;
        EXPECT_EQ(got.back(), value) << key;
        EXPECT_EQ(got, oracle_prefix_values(keys, key)) << key;
    }

    std::vector<const std::string*> key_list;
    for (const auto& entry : keys) key_list.push_back(&entry.first);
    // The stray bytes include NUL, the 0x02 and 0x03 markers used by the Cyrillic keys, and bytes
    // at and above 0x80.
    static constexpr char stray[] = {'\x00', '\x02', '\x03', 'a', 'z', '\x7F', '\x80', '\xD0', '\xFF'};
    for (int t = 0; t < 300; ++t) {
        std::string text;
        // Each text has 1 to 4 pieces; three in four are key pieces, the rest stray bytes.
        const int pieces = 1 + static_cast<int>(rng() % 4);
        for (int p = 0; p < pieces; ++p) {
            if (!key_list.empty() && rng() % 4 != 0) {
                const std::string& key = *key_list[rng() % key_list.size()];
                // One time in three a piece starts inside the key; its length of 1 to size+2 is
                // clipped by substr, so pieces are whole keys, prefixes, tails or inner fragments.
                // Keys are never empty, so the modulo cannot be by zero.
                const std::size_t from = rng() % 3 == 0 ? rng() % key.size() : 0;
                text += key.substr(from, 1 + rng() % (key.size() + 2));
            } else {
                text += stray[rng() % sizeof stray];
            }
        }
        EXPECT_EQ(dictionary->prefix_values(text), oracle_prefix_values(keys, text));
        EXPECT_EQ(dictionary->substring_values(text), oracle_substring_values(keys, text));
    }
}

enum class alphabet { latin, cyrillic_probes, any_byte, two_letters };

struct oracle_case {
    const char* name;
    std::size_t key_count;
    alphabet letters;
    std::size_t max_length;
    std::uint32_t value_range;  // values drawn from [0, value_range); few values share more suffixes
};

// Keys have 1 to max_length letters. Each Cyrillic letter is two UTF-8 bytes, so those keys run up
// to twice max_length bytes plus markers. The any_byte alphabet draws from 1..255 because NUL is
// refused.
std::string random_key(std::mt19937& rng, const oracle_case& c) {
    static const std::vector<std::string> cyrillic = {"а", "б", "в", "е", "и", "к", "л", "м", "н", "о",
                                                      "п", "р", "с", "т", "ь", "я", "ё", "-", "ж", "щ"};
    const std::size_t length = 1 + rng() % c.max_length;
    std::string key;
    switch (c.letters) {
    case alphabet::latin:
        for (std::size_t i = 0; i < length; ++i) key += static_cast<char>('a' + rng() % 26);
        break;
    case alphabet::two_letters:
        for (std::size_t i = 0; i < length; ++i) key += static_cast<char>('a' + rng() % 2);
        break;
    case alphabet::any_byte:
        for (std::size_t i = 0; i < length; ++i) key += static_cast<char>(1 + rng() % 255);
        break;
    case alphabet::cyrillic_probes: {
        // Word pieces as the classifier stores them: whole words, word starts, endings, fragments.
        for (std::size_t i = 0; i < length; ++i) key += cyrillic[rng() % cyrillic.size()];
        // Shape 0 adds both markers, shape 1 only the leading 0x02, shape 2 only the trailing
        // 0x03, and shape 3 neither.
        const auto shape = rng() % 4;
        if (shape == 0 || shape == 1) key = "\x02" + key;
        if (shape == 0 || shape == 2) key += "\x03";
        break;
    }
    }
    return key;
}

void PrintTo(const oracle_case& c, std::ostream* os) { *os << c.name; }

class DictionaryBuilderOracle : public testing::TestWithParam<oracle_case> {};

TEST_P(DictionaryBuilderOracle, ImageHoldsExactlyTheKeys) {
    const oracle_case& c = GetParam();
    // The seed depends only on the case shape; "latin", for example, gets 300 * 31 + 8 = 9308.
    std::mt19937 rng(static_cast<std::uint32_t>(c.key_count * 31 + c.max_length));
    key_map keys;
    while (keys.size() < c.key_count) keys.emplace(random_key(rng, c), static_cast<std::uint32_t>(rng() % c.value_range));
    const entry_list entries(keys.begin(), keys.end());
    // Entries come in map order. The walker runs only for sets of at most 3000 keys.
    expect_matches_oracle(dawg_lite::build_dictionary_image(entries), keys, rng, c.key_count <= 3000);
}

// "nested_prefixes" uses two letters and up to 12 of them, so many keys are prefixes of others.
// "latin_distinct_values" draws values up to the largest the builder accepts, which leaves few
// endings to share.
INSTANTIATE_TEST_SUITE_P(
    Sets, DictionaryBuilderOracle,
    testing::Values(oracle_case{"single", 1, alphabet::latin, 6, 10},
                    oracle_case{"latin", 300, alphabet::latin, 8, 5},
                    oracle_case{"latin_distinct_values", 2000, alphabet::latin, 10, 0x8000'0000u},
                    oracle_case{"nested_prefixes", 200, alphabet::two_letters, 12, 3},
                    oracle_case{"cyrillic_probes", 3000, alphabet::cyrillic_probes, 7, 40},
                    oracle_case{"any_byte", 1500, alphabet::any_byte, 6, 1000},
                    oracle_case{"cyrillic_probes_large", 12000, alphabet::cyrillic_probes, 8, 600}),
    [](const testing::TestParamInfo<oracle_case>& param) { return std::string(param.param.name); });

TEST(DictionaryBuilder, EmptySetHasOnlyTheRoot) {
    const auto image = dawg_lite::build_dictionary_image({});
    const auto dictionary = DawgDictionary::load(image);
    ASSERT_TRUE(dictionary);
    // The image holds only the root unit, and the header declares that one unit.
    EXPECT_EQ(dictionary->unit_count(), 1u);
    EXPECT_EQ(dictionary->declared_unit_count(), 1u);
    EXPECT_EQ(dictionary->substring_values("\x01\x02\x03 abc \xFF"), values{});
}

TEST(DictionaryBuilder, RefusesBadInput) {
    // Each set is refused as a whole: an empty key even beside a good one, a NUL byte, any value
    // of 2^31 or more, and a repeated key even when both values agree.
    const std::pair<const char*, entry_list> cases[] = {
        {"empty key", {{"a", 1}, {"", 2}}},
        {"NUL byte", {{std::string("a\0b", 3), 1}}},
        {"value of 32 bits", {{"a", 0x8000'0000u}}},
        {"largest value", {{"a", 0xFFFF'FFFFu}}},
        {"duplicate key, same value", {{"ab", 1}, {"b", 2}, {"ab", 1}}},
        {"duplicate key, other value", {{"ab", 1}, {"ab", 2}}},
    };
    for (const auto& [what, entries] : cases)
        EXPECT_THROW(dawg_lite::build_dictionary_image(entries), std::invalid_argument) << what;

    // The counterpart: 0x7FFFFFFF is the largest value accepted, and a key may start with byte
    // 0xFF.
    const auto dictionary = DawgDictionary::load(dawg_lite::build_dictionary_image({{"\xFF\x01", 0x7FFF'FFFFu}}));
    EXPECT_EQ(dictionary->prefix_values("\xFF\x01"), values{0x7FFF'FFFFu});
}

TEST(DictionaryBuilder, OutputDependsOnlyOnTheSet) {
    std::mt19937 rng(7);
    // The empty name and zero count are unused here; only the alphabet, length and value range
    // shape the keys.
    const oracle_case shape{"", 0, alphabet::cyrillic_probes, 6, 50};
    key_map keys;
    while (keys.size() < 2000) keys.emplace(random_key(rng, shape), static_cast<std::uint32_t>(rng() % 50));
    entry_list entries(keys.begin(), keys.end());
    const auto image = dawg_lite::build_dictionary_image(entries);
    for (int round = 0; round < 3; ++round) {
        std::shuffle(entries.begin(), entries.end(), rng);
        // The images must match byte for byte after each shuffle, not just answer the same
        // queries.
        EXPECT_EQ(dawg_lite::build_dictionary_image(entries), image);
    }
}

TEST(DictionaryBuilder, SharedEndingsAreStoredOnce) {
    // 676 words that differ in their first two letters and share a long ending: a trie needs
    // thousands of units, the merged graph one chain plus the two fan-outs.
    entry_list entries;
    for (char x = 'a'; x <= 'z'; ++x)
        for (char y = 'a'; y <= 'z'; ++y) entries.emplace_back(std::string{'\x02', x, y} + "ostalgia\x03", 9);
    const auto image = dawg_lite::build_dictionary_image(entries);
    // 600 bytes allow the header plus at most 149 units.
    EXPECT_LT(image.size(), 4 * 150u);
    std::mt19937 rng(3);
    expect_matches_oracle(image, key_map(entries.begin(), entries.end()), rng);
}

// Serialises units the way the builder does, for images packed with test options.
std::vector<std::uint8_t> image_from_units(const std::vector<std::uint32_t>& units) {
    std::vector<std::uint8_t> image;
    for (std::size_t i = 0; i <= units.size(); ++i) {
        // Unlike image_of_units, the header here is always the true unit count.
        const std::uint32_t word = i == 0 ? static_cast<std::uint32_t>(units.size()) : units[i - 1];
        for (int shift = 0; shift < 32; shift += 8) image.push_back(static_cast<std::uint8_t>(word >> shift));
    }
    return image;
}

TEST(DictionaryBuilder, FarOffsetsUseTheExtendedFormOrACopy) {
    // A stretch of 2^21 empty units after the first nodes puts everything placed later that far
    // from them: units there that lead to an earlier node (shared endings) or to a base beyond
    // the stretch need the 256-step offset form, or a fresh copy of the node when no such
    // offset exists.
    std::mt19937 rng(11);
    // With only 4 values, many keys end alike and share nodes across the gap.
    const oracle_case shape{"", 0, alphabet::cyrillic_probes, 6, 4};
    key_map keys;
    while (keys.size() < 3000) keys.emplace(random_key(rng, shape), static_cast<std::uint32_t>(rng() % 4));
    const entry_list entries(keys.begin(), keys.end());

    const auto dawg = dawg_lite::detail::build_minimal_dawg(entries);
    // 8192 gap blocks make the 2^21-unit stretch described above, so each block is 256 units.
    const auto units = dawg_lite::detail::pack_double_array(dawg, {.nodes_before_gap = 200, .gap_blocks = 1u << 13});
    // This confirms the gap really lies inside the packed array.
    ASSERT_GT(units.size(), std::size_t{1} << 21);

    std::size_t extended = 0, in_use = 0;
    for (const std::uint32_t u : units) {
        if (u != 0) ++in_use;
        // Bit 9 counts only on non-leaf units, since a leaf's low bits carry its value.
        if ((u & 0x8000'0200u) == 0x200u) ++extended;
    }
    EXPECT_GT(extended, 0u);
    std::size_t value_units = 0;
    for (const auto& node : dawg.nodes) value_units += node.ends_key ? 1 : 0;
    // A packing with one unit per arc, one value unit per key-ending node and the root would use
    // exactly that many nonzero units; any more means some node was placed twice.
    EXPECT_GT(in_use, dawg.arcs.size() + value_units + 1) << "no node was copied";

    expect_matches_oracle(image_from_units(units), keys, rng);
}

}  // namespace
