#pragma once
// The model's per-application exceptions: fragments of application paths and window titles,
// each naming behaviour codes that switch the program's four per-application flags on or off.

#include "dawg_lite/dictionary.h"
#include "model/logos.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace core {

// A behaviour code: low byte the action (1 to 9), bit 0x1000 "for this program", and one of
// 0x100 / 0x200 / 0x400 naming where the fragment was found.
inline constexpr std::uint32_t behavior_action_mask = 0xFF;
inline constexpr std::uint32_t behavior_in_application = 0x1100;
inline constexpr std::uint32_t behavior_in_second_text = 0x1200;
inline constexpr std::uint32_t behavior_in_titles = 0x1400;

// The action of `code` if it applies to a match in the text whose mask is `text_mask`: all of
// the mask's bits are set and the action is 1 to 9. 0 when it does not apply.
constexpr std::uint32_t applicable_action(std::uint32_t code, std::uint32_t text_mask) noexcept {
    const std::uint32_t action = code & behavior_action_mask;
    return (code & text_mask) == text_mask && action >= 1 && action <= 9 ? action : 0;
}

// The flag mask (bits 0 to 3) of a set of actions (bit a set for action a): action 1 turns all
// four on first; actions 2 to 5 turn bit 0 to 3 on; actions 6 to 9 turn them off, winning over on.
constexpr std::uint8_t behavior_mask(std::uint16_t actions) noexcept {
    unsigned mask = (actions & (1u << 1)) != 0 ? 0b1111u : 0u;
    for (unsigned k = 0; k < 4; ++k) {
        if ((actions & (1u << (2 + k))) != 0) mask |= 1u << k;
        if ((actions & (1u << (6 + k))) != 0) mask &= ~(1u << k);
    }
    return static_cast<std::uint8_t>(mask);
}

class AppRules {
public:
    // Builds from a decoded appex section; nullopt when its dictionary image cannot be loaded.
    static std::optional<AppRules> build(const AppexSection& appex);

    // The behaviour mask (0 to 15) for an application path and its window titles, both UTF-8.
    // Fragments are matched anywhere in the lower-cased texts.
    std::uint8_t behavior(std::string_view application, std::string_view titles) const;

    std::size_t group_count() const noexcept { return groups_.size(); }
    const dawg_lite::DawgDictionary& dictionary() const noexcept { return dictionary_; }

private:
    // A group's codes reduced to the actions that apply in each text, as action bit sets.
    struct GroupActions {
        std::uint16_t in_application;
        std::uint16_t in_titles;
    };

    explicit AppRules(dawg_lite::DawgDictionary dictionary) : dictionary_(std::move(dictionary)) {}

    std::uint16_t actions_in(std::string_view text, std::uint16_t GroupActions::*which) const;

    dawg_lite::DawgDictionary dictionary_;
    std::unordered_map<std::uint32_t, GroupActions> groups_;
};

}  // namespace core
