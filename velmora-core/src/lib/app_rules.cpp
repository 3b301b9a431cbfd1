/*
 * Turns an appex section into a dictionary of text fragments plus, for each group id, the actions
 * its codes enable in application paths and in window titles. A query ORs the actions of every
 * group whose fragment occurs in the lower-cased texts and reduces them to a flag mask.
 */
#include "lib/app_rules.h"

#include "util/unicode_text.h"

#include <string>
#include <vector>

namespace core {

std::optional<AppRules> AppRules::build(const AppexSection& appex) {
    auto dictionary = dawg_lite::DawgDictionary::load(appex.dictionary);
    if (!dictionary) return std::nullopt;
    AppRules rules(std::move(*dictionary));
    rules.groups_.reserve(appex.groups.size());
    for (const auto& [id, codes] : appex.groups) {
        GroupActions actions{0, 0};
        for (const std::uint32_t code : codes) {
            // Example: code 0x1103 has all bits of 0x1100 and action 3, so it sets bit 3 of
            // in_application; a result of 0 means the code does not apply and is skipped.
            if (const auto action = applicable_action(code, behavior_in_application)) {
                actions.in_application = static_cast<std::uint16_t>(actions.in_application | (1u << action));
            }
            if (const auto action = applicable_action(code, behavior_in_titles)) {
                actions.in_titles = static_cast<std::uint16_t>(actions.in_titles | (1u << action));
            }
        }
        // For a repeated id, emplace keeps the first group.
        rules.groups_.emplace(id, actions);
    }
    return rules;
}

std::uint16_t AppRules::actions_in(std::string_view text, std::uint16_t GroupActions::*which) const {
    if (text.empty()) return 0;
    const std::string lowered = aux::to_lower_utf8(text);
    std::vector<std::uint32_t> ids;
    // Collects the values of the fragments found in the text; these are group ids, and ids without
    // a group are ignored.
    dictionary_.append_substring_values(lowered, ids);
    std::uint16_t actions = 0;
    for (const std::uint32_t id : ids) {
        const auto group = groups_.find(id);
        if (group != groups_.end()) actions = static_cast<std::uint16_t>(actions | group->second.*which);
    }
    return actions;
}

std::uint8_t AppRules::behavior(std::string_view application, std::string_view titles) const {
    // The second text of the rules (mask 0x1200) is never filled in by this program.
    const auto actions = static_cast<std::uint16_t>(actions_in(application, &GroupActions::in_application) |
                                                    actions_in(titles, &GroupActions::in_titles));
    // Off actions win: action 3 from the path and action 7 from the titles leave flag 1 off.
    return behavior_mask(actions);
}

}  // namespace core
