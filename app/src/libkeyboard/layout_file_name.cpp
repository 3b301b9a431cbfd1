#include "libkeyboard/layout_file_name.h"

#include <algorithm>

namespace libkeyboard {
namespace {

char16_t folded(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
    if (c == u'/') return u'\\';
    return c;
}

}  // namespace

bool same_layout_file(std::u16string_view first, std::u16string_view second) {
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](char16_t a, char16_t b) { return folded(a) == folded(b); });
}

}  // namespace libkeyboard
