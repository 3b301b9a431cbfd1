#include "classifier/language_pair.h"

#include "model/install_checks.h"

namespace core {

std::string LanguagePair::name() const {
    std::string out;
    out.reserve(first.size() + 1 + second.size());
    out.append(first).append(1, '-').append(second);
    return out;
}

std::optional<LanguagePair> parse_language_pair(std::string_view text) {
    // One splitting rule for the installability check and the classifier.
    const auto parts = split_pair_text(text);
    if (!parts) return std::nullopt;
    return LanguagePair{std::string(parts->first), std::string(parts->second)};
}

}  // namespace core
