#include "actions/key_sequences.h"

#include "hooks/virtual_keys.h"
#include "layouts/layout_service.h"
#include "layouts/switch_hotkey.h"
#include "layouts/system_settings.h"
#include "util/text_search.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace sysutil {

namespace vk = switcher::vk;

namespace {

// Ordered like the map is walked, so a batch lifts and presses them in ascending key order.
constexpr std::array<std::uint32_t, 8> modifier_keys{vk::lwin,     vk::rwin,     vk::lshift, vk::rshift,
                                                     vk::lcontrol, vk::rcontrol, vk::lmenu,  vk::rmenu};

constexpr std::array<std::uint32_t, 2> copy_chord{vk::lcontrol, vk::key_c};
constexpr std::array<std::uint32_t, 2> paste_chord{vk::lcontrol, vk::key_v};

// The word processors whose keyboard handling lags behind a Ctrl+Shift switch.
constexpr std::array<std::u16string_view, 3> slow_switching_programs{u"office16\\winword", u"office15\\winword",
                                                                     u"office14\\winword"};

}  // namespace

bool is_modifier_key(std::uint32_t key) noexcept
{
    return std::find(modifier_keys.begin(), modifier_keys.end(), key) != modifier_keys.end();
}

void press(input_builder& builder, std::uint16_t key)
{
    builder.key_down(key);
    builder.key_up(key);
}

void press_unicode(input_builder& builder, char16_t unit)
{
    builder.unicode_down(unit);
    builder.unicode_up(unit);
}

void press_chord(input_builder& builder, std::span<const std::uint32_t> keys)
{
    for (const std::uint32_t key : keys)
        builder.key_down(static_cast<std::uint16_t>(key));
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        builder.key_up(static_cast<std::uint16_t>(*key));
}

void release_modifiers(const key_state_map& keys_down, input_builder& builder)
{
    for (const auto& [key, down] : keys_down) {
        if (down && is_modifier_key(key))
            builder.key_up(static_cast<std::uint16_t>(key));
    }
}

void restore_modifiers(const key_state_map& keys_down, input_builder& builder)
{
    for (const auto& [key, down] : keys_down) {
        if (down && is_modifier_key(key))
            builder.key_down(static_cast<std::uint16_t>(key));
    }
}

void switch_layout_keys(input_builder& builder, libkeyboard::hkl_t from, libkeyboard::hkl_t to,
                        const switcher::ILayoutService& layouts, switcher::system_settings& settings)
{
    if (from == to)
        return;
    const switcher::key_chord chord = switcher::switch_key_chord(settings);
    if (chord.empty())
        return;
    const int steps = layouts.switch_distance(from, to);
    for (int step = 0; step < steps; ++step)
        press_chord(builder, chord);
}

void type_text_keys(input_builder& builder, std::u16string_view text)
{
    for (const char16_t unit : text)
        press_unicode(builder, unit);
}

void erase_text_keys(input_builder& builder, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        press(builder, vk::back);
}

void press_copy_chord(input_builder& builder) { press_chord(builder, copy_chord); }

void press_paste_chord(input_builder& builder) { press_chord(builder, paste_chord); }

std::chrono::milliseconds word_switch_delay(std::u16string_view foreground_image_path,
                                            switcher::system_settings& settings)
{
    // The shortest path that can hold "office16\winword".
    if (foreground_image_path.size() < 16)
        return std::chrono::milliseconds{0};
    const bool slow_program =
        std::any_of(slow_switching_programs.begin(), slow_switching_programs.end(),
                    [&](std::u16string_view program) { return sysutil::contains_ignoring_case(foreground_image_path, program); });
    if (!slow_program || switcher::effective_switch_hotkey(settings) != u"2")
        return std::chrono::milliseconds{0};
    return std::chrono::milliseconds{430};
}

}  // namespace sysutil
