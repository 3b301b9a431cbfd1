/*
 * Tests the dictionary reader on three kinds of input: images from the builder, images written
 * unit by unit from the bit layout, and byte strings of odd lengths. An image is a 4-byte
 * little-endian declared unit count followed by 32-bit little-endian units. A prefix query returns
 * the values of the keys that start the text, shortest first. A substring query repeats that from
 * every start offset in order. The appending forms must add the same values after whatever the
 * vector already holds, and the unit helpers must round-trip every offset they accept.
 */
#include "dawg_lite/dictionary.h"
#include "dawg_lite/dictionary_builder.h"
#include "dawg_lite/unit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using dawg_lite::DawgDictionary;
using values = std::vector<std::uint32_t>;

// The declared count is a separate argument so a test can write a header that disagrees with
// units.size(); each word goes out low byte first, so 0x100 becomes 00 01 00 00.
std::vector<std::uint8_t> image_of_units(const std::vector<std::uint32_t>& units, std::uint32_t declared) {
    std::vector<std::uint8_t> image;
    const auto append = [&image](std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) image.push_back(static_cast<std::uint8_t>(word >> shift));
    };
    append(declared);
    for (const std::uint32_t word : units) append(word);
    return image;
}

DawgDictionary ab_abc() {
    // Every row of the query table is written against this two-key set, ab = 1 and abc = 2.
    return *DawgDictionary::load(dawg_lite::build_dictionary_image({{"ab", 1}, {"abc", 2}}));
}

enum class query { prefix, substring };

struct query_case {
    const char* what;
    query kind;
    std::string text;
    values expected;
};

void PrintTo(const query_case& c, std::ostream* os) { *os << c.what; }

class DawgDictionaryQuery : public testing::TestWithParam<query_case> {};

TEST_P(DawgDictionaryQuery, AnswersOverKeysAbAndAbc) {
    const query_case& c = GetParam();
    const DawgDictionary dictionary = ab_abc();
    const values got = c.kind == query::prefix ? dictionary.prefix_values(c.text) : dictionary.substring_values(c.text);
    EXPECT_EQ(got, c.expected) << c.what;

    // The appending forms give the same answer after whatever the caller already holds.
    values appended{77};
    // The vector starts with 77, so an appending form that cleared or overwrote it would fail the
    // comparison below.
    if (c.kind == query::prefix)
        dictionary.append_prefix_values(c.text, appended);
    else
        dictionary.append_substring_values(c.text, appended);
    values expected_appended{77};
    expected_appended.insert(expected_appended.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(appended, expected_appended) << c.what;
}

// Traces: "abcd" meets ab and then abc, giving {1, 2}. In "abab", offsets 0 and 2 each start ab,
// giving {1, 1}. "a\0bc" stops at the NUL because NUL is never a label. In "ab\0abc", offset 0
// gives 1 and offset 3 gives 1 and 2, so the answer is {1, 1, 2}.
INSTANTIATE_TEST_SUITE_P(
    Table, DawgDictionaryQuery,
    testing::Values(query_case{"empty_prefix_query", query::prefix, "", {}},
                    query_case{"empty_substring_query", query::substring, "", {}},
                    query_case{"first_byte_without_transition", query::prefix, "xabc", {}},
                    query_case{"inner_node_is_no_key", query::prefix, "a", {}},
                    query_case{"exact_key", query::prefix, "ab", {1}},
                    query_case{"both_keys_shortest_first", query::prefix, "abcd", {1, 2}},
                    query_case{"keys_found_from_offset_1", query::substring, "xabc", {1, 2}},
                    query_case{"each_occurrence_counts", query::substring, "abab", {1, 1}},
                    query_case{"mismatch_after_a_key", query::prefix, "abx", {1}},
                    query_case{"nul_inside_a_key_is_no_label", query::prefix, std::string("a\0bc", 4), {}},
                    query_case{"nul_separates_occurrences", query::substring, std::string("ab\0abc", 6), {1, 1, 2}},
                    query_case{"high_bytes", query::substring, "\xFF\x80" "ab\xFF", {1}}),
    [](const testing::TestParamInfo<query_case>& param) { return std::string(param.param.what); });

struct load_case {
    const char* what;
    std::vector<std::uint8_t> image;
    // The optional holds the unit count that the load should report.
    std::optional<std::size_t> units;  // nullopt: the load fails
    std::uint32_t declared;
};

TEST(DawgDictionaryLoad, TakesWholeUnitsAndNeedsTheCount) {
    // Fewer than 4 bytes cannot hold the header, so the load fails. Bytes after the header that
    // make less than a whole unit are dropped: 9 bytes load as 1 unit and 15 as 2. The header is
    // reported as read, even when it is 0xFFFFFFFF.
    const load_case cases[] = {
        {"nothing", {}, std::nullopt, 0},
        {"one byte", {1}, std::nullopt, 0},
        {"three bytes", {1, 0, 0}, std::nullopt, 0},
        {"count only: no root", {7, 0, 0, 0}, 0, 7},
        {"one unit and a trailing byte", {1, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55}, 1, 1},
        {"declared count is not checked", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9}, 2, 0xFFFF'FFFFu},
    };
    for (const load_case& c : cases) {
        const auto dictionary = DawgDictionary::load(c.image);
        ASSERT_EQ(dictionary.has_value(), c.units.has_value()) << c.what;
        if (!dictionary) continue;
        EXPECT_EQ(dictionary->unit_count(), *c.units) << c.what;
        EXPECT_EQ(dictionary->declared_unit_count(), c.declared) << c.what;
        // None of these images holds a key, so a query over any bytes must return nothing,
        // including when there is no root unit at all.
        EXPECT_EQ(dictionary->substring_values("\x01\x02 any bytes \xFF"), values{}) << c.what;
    }
}

// Images written by hand from the unit layout, so the reader is checked without the builder:
// offset field in bits 10..30, bit 9 for 256-unit steps, bit 8 "ends a key", bit 31 leaf.
constexpr std::uint32_t node_unit(std::uint32_t label, bool ends_key, std::uint32_t offset) {
    // The offset is not range-checked here: only values below 2^21 fit bits 10..30. For example,
    // node_unit(0, false, 0x100) is 0x40000.
    return label | (ends_key ? 0x100u : 0u) | offset << 10;
}
constexpr std::uint32_t node_unit_extended(std::uint32_t label, bool ends_key, std::uint32_t offset) {
    // The offset's low 8 bits are dropped, so only multiples of 256 survive; 2^21 is stored as
    // 2^13 in the offset field.
    return label | (ends_key ? 0x100u : 0u) | 0x200u | (offset >> 8) << 10;
}
// The value must fit in 31 bits, because bit 31 is the leaf flag.
constexpr std::uint32_t leaf_unit(std::uint32_t value) { return 0x8000'0000u | value; }

// Key "a" = 5: root base 0x100, "a" at 0x161, whose value sits at base 0x200.
std::vector<std::uint32_t> key_a_units() {
    std::vector<std::uint32_t> units(0x201, 0);
    units[0] = node_unit(0, false, 0x100);
    // The child for byte b sits at node ^ offset ^ b: 0 ^ 0x100 ^ 0x61 is 0x161. A node's value
    // sits at node ^ offset: 0x161 ^ (0x161 ^ 0x200) is 0x200, which is the last unit of the
    // 0x201.
    units[0x161] = node_unit('a', true, 0x161 ^ 0x200);
    units[0x200] = leaf_unit(5);
    return units;
}

TEST(DawgDictionaryHandMadeImage, FollowsTheUnitLayout) {
    struct image_case {
        const char* what;
        std::vector<std::uint32_t> units;
        values expected_for_a;
    };
    std::vector<image_case> cases;
    cases.push_back({"plain offsets", key_a_units(), {5}});
    {
        auto units = key_a_units();
        // Dropping unit 0x200 leaves 'a' marked as a key whose value slot lies outside the image,
        // so no value is reported.
        units.resize(0x200);
        cases.push_back({"value slot past the end: key without value", units, {}});
    }
    {
        auto units = key_a_units();
        // Dropping everything from 0x161 onward removes the 'a' node itself, so the root's
        // transition points past the end.
        units.resize(0x161);
        cases.push_back({"transition past the end", units, {}});
    }
    {
        auto units = key_a_units();
        // Bit 31 turns the 'a' node into a leaf; its low byte still reads 'a', but it must not be
        // followed.
        units[0x161] |= 0x8000'0000u;
        cases.push_back({"a leaf unit is never a transition target", units, {}});
    }
    {
        // Root offset 2^21 needs the 256-step form; the key's own offset is plain.
        constexpr std::uint32_t base = 1u << 21;
        // The plain field holds at most 0x1FFFFF, one less than 2^21. The 'a' node lands at 2^21 ^
        // 0x61 = 0x200061, the last unit, and its value lands at 0x200061 ^ 1 = 0x200060.
        std::vector<std::uint32_t> units(base + 0x62, 0);
        units[0] = node_unit_extended(0, false, base);
        units[base ^ 'a'] = node_unit('a', true, 1);
        units[base ^ 'a' ^ 1] = leaf_unit(0x7FFF'FFFF);
        cases.push_back({"extended root offset", units, {0x7FFF'FFFF}});
    }
    for (const image_case& c : cases) {
        const auto dictionary = DawgDictionary::load(image_of_units(c.units, 0));
        ASSERT_TRUE(dictionary) << c.what;
        // "ab" finds key a and then has no 'b' transition, giving {5}. Within "bab", only offset 1
        // starts with 'a', so the substring query also gives {5}.
        EXPECT_EQ(dictionary->prefix_values("ab"), c.expected_for_a) << c.what;
        EXPECT_EQ(dictionary->substring_values("bab"), c.expected_for_a) << c.what;
    }
}

// Below 2^21 every offset encodes plainly. From 2^21 up, an offset must be a multiple of 256 whose
// quotient fits 21 bits: 0x1FFFFF00 / 256 is 0x1FFFFF and fits, 0x20000000 / 256 is 2^21 and does
// not, and 0x200001 and 0x200080 are not multiples of 256.
TEST(DawgUnit, OffsetsRoundTripOrAreRefused) {
    struct offset_case {
        std::uint32_t offset;
        bool encodable;
    };
    const offset_case cases[] = {{0, true},
                                 {1, true},
                                 {0x1F'FFFF, true},
                                 {0x20'0000, true},
                                 {0x20'0100, true},
                                 {0x1FFF'FF00, true},
                                 {0x20'0001, false},
                                 {0x20'0080, false},
                                 {0x2000'0000, false},
                                 {0xFFFF'FF00, false}};
    for (const offset_case& c : cases) {
        const auto u = dawg_lite::unit::make_node(0xC3, true, c.offset);
        ASSERT_EQ(u.has_value(), c.encodable) << c.offset;
        if (!u) continue;
        EXPECT_EQ(dawg_lite::unit::offset(*u), c.offset) << c.offset;
        EXPECT_EQ(dawg_lite::unit::label(*u), 0xC3u) << c.offset;
        EXPECT_TRUE(dawg_lite::unit::has_value(*u)) << c.offset;
    }
    EXPECT_EQ(dawg_lite::unit::value(dawg_lite::unit::make_leaf(0x7FFF'FFFF)), 0x7FFF'FFFFu);
    // A leaf's label is not its low byte, so a leaf never matches a transition byte even when its
    // value looks like one.
    EXPECT_NE(dawg_lite::unit::label(dawg_lite::unit::make_leaf('a')), std::uint32_t{'a'});
}

}  // namespace
