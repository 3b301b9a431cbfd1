/*
 * Checks a decoded model's sections against what installation needs, without building anything;
 * is_installable is the gate install_model calls first.
 */
#include "model/install_checks.h"

namespace core {

std::optional<pair_text_parts> split_pair_text(std::string_view text) noexcept {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view first = text.substr(0, dash);
    const std::string_view second = text.substr(dash + 1);
    // Examples: "ru-en" gives ("ru","en"); "-en" and "ru-" fail on an empty code; "ru-en-x" fails
    // because its second part "en-x" still holds a dash.
    if (first.empty() || second.empty() || second.find('-') != std::string_view::npos) return std::nullopt;
    return pair_text_parts{first, second};
}

bool is_installable(const Logos& logos, std::string_view* reason) noexcept {
    // Each refusal returns at the first failed check, so `reason` names only the earliest one, in
    // the order below.
    const auto refuse = [&](std::string_view why) {
        if (reason != nullptr) *reason = why;
        return false;
    };
    if (!logos.kbm) return refuse("no kbm section");
    if (!logos.appex) return refuse("no appex section");
    if (logos.kbm->dictionary.size() < min_dictionary_image_size) return refuse("kbm dictionary image too short");
    if (logos.appex->dictionary.size() < min_dictionary_image_size) {
        return refuse("appex dictionary image too short");
    }
    for (const auto& [id, text] : logos.kbm->pairs) {
        if (!split_pair_text(text)) return refuse("a language pair text does not split into two codes");
    }
    return true;
}

}  // namespace core
