/*
 * Tests the UTF-8 helpers. The code_points range walks a text and yields each code point with its
 * byte offset, decode_first_char and decode_last_char decode one end of a text, and append_utf8
 * encodes. The walk table fixes how bad input is handled: a byte that cannot start a valid
 * sequence yields U+FFFD on its own and the walk resumes at the next byte, so an overlong form or
 * a surrogate gives one replacement per byte. The round trip checks the encoder against the
 * validator and both decoders.
 */
#include "util/code_points.h"

#include "util/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Step {
    char32_t value;
    std::size_t offset;
};

struct WalkCase {
    const char* what;
    std::string text;
    std::vector<Step> steps;
};

class CodePointWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(CodePointWalk, YieldsEachCodePointAndItsOffset) {
    const WalkCase& c = GetParam();
    std::vector<char32_t> values;
    std::vector<std::size_t> offsets;
    // offset() is read at each step and gives the byte index where that code point begins.
    for (auto it = aux::code_points(c.text).begin(); it != aux::code_points(c.text).end(); ++it) {
        values.push_back(*it);
        offsets.push_back(it.offset());
    }
    ASSERT_EQ(values.size(), c.steps.size()) << c.what;
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i], c.steps[i].value) << c.what << " step " << i;
        EXPECT_EQ(offsets[i], c.steps[i].offset) << c.what << " step " << i;
    }
    if (!c.text.empty()) {
        // The backward decoder must agree with the last forward step.
        const aux::decoded_char last = aux::decode_last_char(c.text);
        EXPECT_EQ(last.value, c.steps.back().value) << c.what;
        // For "aЖ€𝄞" the last step starts at byte 6 of 10, so the backward decoder must report a
        // length of 4.
        EXPECT_EQ(last.length, c.text.size() - c.steps.back().offset) << c.what;
    }
}

constexpr char32_t bad = aux::replacement_character;

INSTANTIATE_TEST_SUITE_P(
    Table, CodePointWalk,
    testing::Values(
        WalkCase{"empty", "", {}},
        WalkCase{"one to four bytes", "aЖ€𝄞", {{U'a', 0}, {U'Ж', 1}, {U'€', 3}, {U'𝄞', 6}}},
        WalkCase{"real U+FFFD", "\xEF\xBF\xBDx", {{bad, 0}, {U'x', 3}}},
        WalkCase{"overlong form is two bad bytes", "\xC0\xAF", {{bad, 0}, {bad, 1}}},
        WalkCase{"surrogate", "\xED\xA0\x80", {{bad, 0}, {bad, 1}, {bad, 2}}},
        WalkCase{"truncated at end", "п\xD0", {{U'п', 0}, {bad, 2}}},
        WalkCase{"stray continuation after a letter", "п\xBF", {{U'п', 0}, {bad, 2}}},
        WalkCase{"lead cut short by ASCII", "\xE2\x82z", {{bad, 0}, {bad, 1}, {U'z', 2}}},
        WalkCase{"five continuation bytes", "\x80\x80\x80\x80\x80",
                 {{bad, 0}, {bad, 1}, {bad, 2}, {bad, 3}, {bad, 4}}},
        WalkCase{"above U+10FFFF", "\xF4\x90\x80\x80", {{bad, 0}, {bad, 1}, {bad, 2}, {bad, 3}}}));

TEST(CodePoints, EncoderAndDecoderRoundTripEveryScalarValue) {
    std::string text;
    // Every value below U+0800 is tried, then every 97th one, so each encoded length is reached
    // while the loop stays short. Surrogates are skipped because the encoder replaces them, as the
    // next test shows.
    for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x800 ? 1 : 97)) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        text.clear();
        aux::append_utf8(text, c);
        ASSERT_TRUE(aux::is_valid_utf8(text)) << std::hex << static_cast<unsigned>(c);
        const aux::decoded_char decoded = aux::decode_first_char(text);
        ASSERT_EQ(decoded.value, c);
        ASSERT_EQ(decoded.length, text.size());
        ASSERT_EQ(aux::decode_last_char(text).value, c);
    }
}

TEST(CodePoints, EncoderReplacesWhatIsNoScalarValue) {
    for (const char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string text;
        aux::append_utf8(text, c);
        EXPECT_EQ(text, "\xEF\xBF\xBD");
    }
}

}  // namespace
