#include "util/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LowerCase {
    const char* what;
    std::string text;
    std::string lower;
};

class LowerCasing : public testing::TestWithParam<LowerCase> {};

TEST_P(LowerCasing, GivesTheFullUnicodeLowerCase) {
    const LowerCase& c = GetParam();
    EXPECT_EQ(aux::to_lower_utf8(c.text), c.lower) << c.what;
    std::string appended = "\x02";
    aux::append_lower_utf8(c.text, appended);
    EXPECT_EQ(appended, "\x02" + c.lower) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LowerCasing,
    testing::Values(
        LowerCase{"empty", "", ""},
        LowerCase{"ascii, digits and marks", "HeLLo, World 42!", "hello, world 42!"},
        LowerCase{"cyrillic", "ПРИВЕТ Ёж", "привет ёж"},
        LowerCase{"final sigma", "ΟΔΟΣ", "οδος"},
        LowerCase{"sigma inside and at the end", "ΣΑΣ", "σας"},
        LowerCase{"sigma alone", "Σ", "σ"},
        LowerCase{"sigma after a non-letter", "1Σ", "1σ"},
        LowerCase{"final sigma before a space and a digit", "ΟΔΟΣ 1ΟΣ", "οδος 1ος"},
        LowerCase{"final sigma inside probe markers", "\x02ΛΟΓΟΣ\x03", "\x02λογος\x03"},
        LowerCase{"final sigma before a full stop", "ΟΔΟΣ.", "οδος."},
        LowerCase{"apostrophe is skipped both ways", "ΑΣ'Α", "ασ'α"},
        LowerCase{"combining mark after a final sigma", "ΑΣ\u0301", "ας\u0301"},
        LowerCase{"latin letter before sigma", "AΣ", "aς"},
        LowerCase{"small sigma stays", "σας", "σας"},
        LowerCase{"mixed scripts", "HeLLo МИР ΛΌΓΟΣ", "hello мир λόγος"},
        LowerCase{"capital I with dot keeps its dot", "İstanbul", "i\u0307stanbul"},
        LowerCase{"sharp s capital", "STRAẞE", "straße"},
        LowerCase{"title case digraph", "ǅ", "ǆ"},
        LowerCase{"roman numeral and circled letter", "ⅫⒶ", "ⅻⓐ"},
        LowerCase{"invalid bytes are copied unchanged", "A\xFF\xD0Β", "a\xFF\xD0β"}));

struct CharCase {
    char32_t c;
    bool upper;
    bool lower;
};

TEST(CharacterCase, FollowsTheUnicodeProperties) {
    const CharCase table[] = {
        {U'A', true, false},  {U'z', false, true},  {U'@', false, false}, {U'1', false, false},
        {U'Я', true, false},  {U'я', false, true},  {U'Ω', true, false},  {U'ς', false, true},
        {U'ß', false, true},  {U'ǅ', false, false}, {U'À', true, false},
        // Other_Uppercase / Other_Lowercase, which a letter-category test would miss.
        {U'ª', false, true},  {U'ʰ', false, true},  {U'Ⓐ', true, false},  {U'ⅰ', false, true},
        {U'«', false, false}, {U'中', false, false}, {aux::replacement_character, false, false},
    };
    for (const CharCase& c : table) {
        EXPECT_EQ(aux::is_upper_char(c.c), c.upper) << std::hex << static_cast<unsigned>(c.c);
        EXPECT_EQ(aux::is_lower_char(c.c), c.lower) << std::hex << static_cast<unsigned>(c.c);
    }
}

TEST(WhiteSpace, IsTheUnicodeWhiteSpaceProperty) {
    for (const char32_t c : {U' ', U'\t', U'\n', U'\v', U'\f', U'\r', U'\u0085', U'\u00A0', U'\u1680', U'\u2003',
                             U'\u2028', U'\u2029', U'\u202F', U'\u3000'}) {
        EXPECT_TRUE(aux::is_white_space(c)) << std::hex << static_cast<unsigned>(c);
    }
    // Zero-width space, byte order mark and the Mongolian vowel separator are format characters.
    for (const char32_t c : {U'a', U'\0', U'\x1F', U'\u200B', U'\uFEFF', U'\u180E', U'_'}) {
        EXPECT_FALSE(aux::is_white_space(c)) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceAtBothEndsOnly) {
    const struct {
        std::string text;
        std::string trimmed;
    } table[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"abc", "abc"},
        {" \t abc \u00A0\u3000", "abc"},
        {"\u2028привет мир\u2029 ", "привет мир"},
        {"a\u200B", "a\u200B"},
        {" \xFF ", "\xFF"},
        {"\x80 ", "\x80"},
    };
    for (const auto& c : table) {
        const std::string_view trimmed = aux::trim_white_space(c.text);
        EXPECT_EQ(trimmed, c.trimmed) << c.text;
        // A view into the argument, not a copy.
        if (!trimmed.empty()) {
            EXPECT_TRUE(trimmed.data() >= c.text.data() && trimmed.data() < c.text.data() + c.text.size());
        }
    }
}

TEST(CountChars, CountsCodePointsAndEachBadByte) {
    EXPECT_EQ(aux::count_chars(""), 0u);
    EXPECT_EQ(aux::count_chars("abc"), 3u);
    EXPECT_EQ(aux::count_chars("привет"), 6u);
    EXPECT_EQ(aux::count_chars("λόγος"), 5u);
    EXPECT_EQ(aux::count_chars("i\u0307𝄞"), 3u);
    EXPECT_EQ(aux::count_chars("a\xFF" "b"), 3u);
    EXPECT_EQ(aux::count_chars("\xE2\x82"), 2u);
}

}  // namespace
