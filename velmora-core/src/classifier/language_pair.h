#pragma once
// A language pair as the model names it ("ru-en"): two language codes whose order does not
// matter when pairs are compared, because the keyboard side may ask for either order.

#include <optional>
#include <string>
#include <string_view>

namespace core {

struct LanguagePair {
    std::string first;
    std::string second;

    // "first-second", the form the model and the caller's pair lists use.
    std::string name() const;
};

// Pairs are equal when their codes match in the same order or swapped.
inline bool operator==(const LanguagePair& a, const LanguagePair& b) noexcept {
    return (a.first == b.first && a.second == b.second) || (a.first == b.second && a.second == b.first);
}

// Splits a model pair text at "-"; nullopt unless it gives exactly two non-empty codes.
std::optional<LanguagePair> parse_language_pair(std::string_view text);

}  // namespace core
