#include "libkeyboard/layout_file_name.h"

#include <algorithm>

namespace libkeyboard {
namespace {

wchar_t folded(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c - L'A' + L'a');
    if (c == L'/') return L'\\';
    return c;
}

}  // namespace

bool same_layout_file(std::wstring_view first, std::wstring_view second) {
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](wchar_t a, wchar_t b) { return folded(a) == folded(b); });
}

}  // namespace libkeyboard
