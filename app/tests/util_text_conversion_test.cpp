#include "util/text_conversion.h"

#include "util/code_points.h"
#include "util/utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using sysutil::from_utf8;
using sysutil::to_utf8;

// The UTF-16 form of a list of code points, built independently of the code under test: a
// surrogate pair per supplementary code point.
std::u16string utf16(std::initializer_list<char32_t> code_points)
{
    std::u16string out;
    for (const char32_t c : code_points) {
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

// Ill-formed input comes out with one U+FFFD per maximal ill-formed subpart: the bytes that could
// still have begun a well-formed sequence, so the byte that broke it is read again.
TEST(TextConversion, FromUtf8DecodesAndReplaces)
{
    const std::vector<Utf8Case> cases = {
        {"empty", "", u""},
        {"ascii", "Hello", u"Hello"},
        {"two-byte", "\xD0\xBF\xD1\x80\xD0\xB8", utf16({0x43F, 0x440, 0x438})},
        {"three-byte", "\xE2\x82\xAC", utf16({0x20AC})},
        {"four-byte", "\xF0\x9F\x98\x80!", utf16({0x1F600, '!'})},
        {"highest", "\xF4\x8F\xBF\xBF", utf16({0x10FFFF})},
        {"nul kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"stray continuation", "a\x80z", utf16({'a', 0xFFFD, 'z'})},
        {"overlong two-byte", "\xC0\x80", utf16({0xFFFD, 0xFFFD})},
        {"overlong three-byte", "\xE0\x80\x80", utf16({0xFFFD, 0xFFFD, 0xFFFD})},
        {"encoded surrogate", "\xED\xA0\x80", utf16({0xFFFD, 0xFFFD, 0xFFFD})},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", utf16({0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD})},
        {"truncated at end", "x\xF0\x9F\x98", utf16({'x', 0xFFFD})},
        {"broken by ascii", "\xE2\x82" "A", utf16({0xFFFD, 'A'})},
        {"broken by a new lead", "\xE2\xD0\xBF", utf16({0xFFFD, 0x43F})},
        {"never a lead", "\xF5\xFF\xFE", utf16({0xFFFD, 0xFFFD, 0xFFFD})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(from_utf8(c.utf8), c.expected) << c.name;
}

TEST(TextConversion, ToUtf8ReplacesUnpairedSurrogates)
{
    EXPECT_EQ(to_utf8(u""), "");
    EXPECT_EQ(to_utf8(utf16({'a', 0x43F, 0x20AC, 0x1F600})), "a\xD0\xBF\xE2\x82\xAC\xF0\x9F\x98\x80");
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(to_utf8(std::u16string{static_cast<char16_t>(0xD800), u'A'}), fffd + "A");
    EXPECT_EQ(to_utf8(std::u16string{static_cast<char16_t>(0xDC00)}), fffd);
    EXPECT_EQ(to_utf8(std::u16string{u'A', static_cast<char16_t>(0xDBFF)}), "A" + fffd);
    // A low surrogate before a high one is no pair.
    EXPECT_EQ(to_utf8(std::u16string{static_cast<char16_t>(0xDE00), static_cast<char16_t>(0xD83D)}), fffd + fffd);
}

// Every Unicode scalar value, encoded against the core's own encoder and decoded back.
TEST(TextConversion, EveryScalarValueRoundTrips)
{
    std::u16string all;
    std::string expected_utf8;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        all += utf16({c});
        aux::append_utf8(expected_utf8, c);
    }
    const std::string utf8 = to_utf8(all);
    EXPECT_EQ(utf8, expected_utf8);
    EXPECT_EQ(from_utf8(utf8), all);
}

// Whatever bytes come in, the result is well-formed and a second trip changes nothing; well-formed
// input survives the round trip unchanged.
TEST(TextConversion, ArbitraryBytesGiveWellFormedText)
{
    std::mt19937 random(20260924);
    std::uniform_int_distribution<int> length(0, 12);
    // Biased towards the bytes that make and break multi-byte sequences.
    const unsigned char interesting[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                         0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof interesting - 1);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        for (int i = length(random); i > 0; --i)
            bytes += static_cast<char>(interesting[pick(random)]);
        const std::u16string decoded = from_utf8(bytes);
        const std::string encoded = to_utf8(decoded);
        ASSERT_TRUE(aux::is_valid_utf8(encoded));
        ASSERT_EQ(from_utf8(encoded), decoded);
        if (aux::is_valid_utf8(bytes)) {
            ASSERT_EQ(encoded, bytes);
        }
    }
}

}  // namespace
