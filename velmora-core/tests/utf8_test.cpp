#include "util/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* what;
    std::string bytes;
    std::size_t valid_prefix;
};

class Utf8Validity : public testing::TestWithParam<Case> {};

TEST_P(Utf8Validity, MatchesTheEncodingRules) {
    const Case& c = GetParam();
    EXPECT_EQ(aux::valid_utf8_prefix(c.bytes), c.valid_prefix) << c.what;
    EXPECT_EQ(aux::is_valid_utf8(c.bytes), c.valid_prefix == c.bytes.size()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Validity,
    testing::Values(
        Case{"empty", "", 0},
        Case{"ascii with control bytes", std::string("a\x02 b\x03\x00", 6), 6},
        Case{"cyrillic", "привет", 12},
        Case{"greek final sigma", "λόγος", 10},
        Case{"largest 3-byte", "\xEF\xBF\xBF", 3},
        Case{"largest code point", "\xF4\x8F\xBF\xBF", 4},
        Case{"lone continuation", "a\x80", 1},
        Case{"overlong slash C0", "\xC0\xAF", 0},
        Case{"overlong 3-byte", "\xE0\x80\xAF", 0},
        Case{"overlong 4-byte", "\xF0\x8F\xBF\xBF", 0},
        Case{"surrogate", "ok\xED\xA0\x80", 2},
        Case{"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        Case{"F5 lead", "\xF5\x80\x80\x80", 0},
        Case{"truncated 2-byte at end", "\xD0", 0},
        Case{"truncated 3-byte at end", "x\xE2\x82", 1},
        Case{"bad continuation inside", "\xE2\x28\xA1", 0}));

}  // namespace
