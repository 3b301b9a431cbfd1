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

// The wide form of a list of code points, built independently of the code under test: a
// surrogate pair per supplementary code point where wchar_t has 16 bits.
std::wstring wide(std::initializer_list<char32_t> code_points)
{
    std::wstring out;
    for (const char32_t c : code_points) {
        if (sizeof(wchar_t) == 2 && c >= 0x10000) {
            out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::wstring expected;
};

// Ill-formed input comes out with one U+FFFD per maximal ill-formed subpart: the bytes that could
// still have begun a well-formed sequence, so the byte that broke it is read again.
TEST(TextConversion, FromUtf8DecodesAndReplaces)
{
    const std::vector<Utf8Case> cases = {
        {"empty", "", L""},
        {"ascii", "Hello", L"Hello"},
        {"two-byte", "\xD0\xBF\xD1\x80\xD0\xB8", wide({0x43F, 0x440, 0x438})},
        {"three-byte", "\xE2\x82\xAC", wide({0x20AC})},
        {"four-byte", "\xF0\x9F\x98\x80!", wide({0x1F600, '!'})},
        {"highest", "\xF4\x8F\xBF\xBF", wide({0x10FFFF})},
        {"nul kept", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {"stray continuation", "a\x80z", wide({'a', 0xFFFD, 'z'})},
        {"overlong two-byte", "\xC0\x80", wide({0xFFFD, 0xFFFD})},
        {"overlong three-byte", "\xE0\x80\x80", wide({0xFFFD, 0xFFFD, 0xFFFD})},
        {"encoded surrogate", "\xED\xA0\x80", wide({0xFFFD, 0xFFFD, 0xFFFD})},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", wide({0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD})},
        {"truncated at end", "x\xF0\x9F\x98", wide({'x', 0xFFFD})},
        {"broken by ascii", "\xE2\x82" "A", wide({0xFFFD, 'A'})},
        {"broken by a new lead", "\xE2\xD0\xBF", wide({0xFFFD, 0x43F})},
        {"never a lead", "\xF5\xFF\xFE", wide({0xFFFD, 0xFFFD, 0xFFFD})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(from_utf8(c.utf8), c.expected) << c.name;
}

TEST(TextConversion, ToUtf8ReplacesUnpairedSurrogates)
{
    EXPECT_EQ(to_utf8(L""), "");
    EXPECT_EQ(to_utf8(wide({'a', 0x43F, 0x20AC, 0x1F600})), "a\xD0\xBF\xE2\x82\xAC\xF0\x9F\x98\x80");
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(to_utf8(std::wstring{static_cast<wchar_t>(0xD800), L'A'}), fffd + "A");
    EXPECT_EQ(to_utf8(std::wstring{static_cast<wchar_t>(0xDC00)}), fffd);
    EXPECT_EQ(to_utf8(std::wstring{L'A', static_cast<wchar_t>(0xDBFF)}), "A" + fffd);
    // A low surrogate before a high one is no pair.
    EXPECT_EQ(to_utf8(std::wstring{static_cast<wchar_t>(0xDE00), static_cast<wchar_t>(0xD83D)}), fffd + fffd);
    if constexpr (sizeof(wchar_t) == 4) {
        EXPECT_EQ(to_utf8(std::wstring{static_cast<wchar_t>(0x110000)}), fffd);
        EXPECT_EQ(to_utf8(std::wstring{static_cast<wchar_t>(-1)}), fffd);
    }
}

// Every Unicode scalar value, encoded against the core's own encoder and decoded back.
TEST(TextConversion, EveryScalarValueRoundTrips)
{
    std::wstring all;
    std::string expected_utf8;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        all += wide({c});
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
        const std::wstring decoded = from_utf8(bytes);
        const std::string encoded = to_utf8(decoded);
        ASSERT_TRUE(aux::is_valid_utf8(encoded));
        ASSERT_EQ(from_utf8(encoded), decoded);
        if (aux::is_valid_utf8(bytes)) {
            ASSERT_EQ(encoded, bytes);
        }
    }
}

}  // namespace
