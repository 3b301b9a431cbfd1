#include "run_mode.h"

#include <algorithm>

namespace switcher {

namespace {

bool equals_ignoring_case(const std::wstring& token, const std::wstring_view expected) {
    // Both switches are plain ASCII: a classic-locale comparison is the right one.
    return token.size() == expected.size() &&
           std::equal(token.begin(), token.end(), expected.begin(), [](wchar_t a, wchar_t b) {
               const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; };
               return lower(a) == lower(b);
           });
}

}  // namespace

run_mode run_mode_of(const std::vector<std::wstring>& tokens) {
    for (const auto& token : tokens) {
        if (equals_ignoring_case(token, L"--install")) return run_mode::install;
        if (equals_ignoring_case(token, L"--remove")) return run_mode::remove;
    }
    return run_mode::normal;
}

}  // namespace switcher
