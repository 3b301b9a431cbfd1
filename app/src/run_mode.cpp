/*
 * Maps command-line tokens to a run mode. It scans the tokens in order and compares each one with
 * the two switches, folding only ASCII letters. The first match wins, and with no match the start
 * is normal.
 */
#include "run_mode.h"

#include <algorithm>

namespace switcher {

namespace {

bool equals_ignoring_case(const std::u16string& token, const std::u16string_view expected) {
    // Both switches are plain ASCII: a classic-locale comparison is the right one.
    return token.size() == expected.size() &&
           std::equal(token.begin(), token.end(), expected.begin(), [](char16_t a, char16_t b) {
               // Only A–Z are folded; adding 32 turns 'A' (0x41) into 'a' (0x61). Every other
               // unit, including non-ASCII letters, must match exactly.
               const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
               return lower(a) == lower(b);
           });
}

}  // namespace

run_mode run_mode_of(const std::vector<std::u16string>& tokens) {
    for (const auto& token : tokens) {
        if (equals_ignoring_case(token, u"--install")) return run_mode::install;
        if (equals_ignoring_case(token, u"--remove")) return run_mode::remove;
    }
    return run_mode::normal;
}

}  // namespace switcher
