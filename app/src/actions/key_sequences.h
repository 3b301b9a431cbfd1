#pragma once
// The key sequences the actions type: presses and chords, lifting the modifiers the user holds,
// the system's layout-switch chord, text as Unicode keystrokes and its erasure with Backspace.
// Everything goes into a builder; nothing here sends.

#include "desktop/input_builder.h"
#include "libkeyboard/key_stroke.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>

namespace switcher {
class ILayoutService;
class system_settings;
}  // namespace switcher

namespace sysutil {

// Down state by exact virtual-key code, as the typing model keeps it.
using key_state_map = std::map<std::uint32_t, bool>;

// The keys lifted around every batch: both Windows keys, Shifts, Ctrls and Alts.
bool is_modifier_key(std::uint32_t vk) noexcept;

void press(input_builder& builder, std::uint16_t vk);
void press_unicode(input_builder& builder, char16_t unit);
// Down in list order, up in reverse order.
void press_chord(input_builder& builder, std::span<const std::uint32_t> keys);

// key_up of every modifier key recorded as down, in ascending key order.
void release_modifiers(const key_state_map& keys_down, input_builder& builder);
// key_down of the same keys in the same order, to press again what release_modifiers lifted.
void restore_modifiers(const key_state_map& keys_down, input_builder& builder);

// The body of a batch between release_modifiers and restore_modifiers, so held keys do not turn
// the synthesized keys into shortcuts and are held again afterwards.
template <typename Body>
void with_modifiers_lifted(const key_state_map& keys_down, input_builder& builder, Body&& body)
{
    release_modifiers(keys_down, builder);
    body(builder);
    restore_modifiers(keys_down, builder);
}

// The system's switch chord, pressed as many times as the layout service counts from `from` to
// `to`. Nothing when they are equal, nothing when the system has no switch hotkey. The chord is
// read afresh every time, so a changed setting counts from the next switch. Lets the layout
// service's std::invalid_argument / std::out_of_range through (a damaged switching order).
void switch_layout_keys(input_builder& builder, libkeyboard::hkl_t from, libkeyboard::hkl_t to,
                        const switcher::ILayoutService& layouts, switcher::system_settings& settings);

// A Unicode key-down and key-up per UTF-16 code unit: the text arrives the same whatever layout
// the target has on.
void type_text_keys(input_builder& builder, std::u16string_view text);
// One Backspace per UTF-16 code unit of `text`, the text the target holds before the caret.
void erase_text_keys(input_builder& builder, std::u16string_view text);

void press_copy_chord(input_builder& builder);   // Left Ctrl + C
void press_paste_chord(input_builder& builder);  // Left Ctrl + V

// How long to wait between switching the layout and typing the new text. Word 2010 to 2016 with
// the Ctrl+Shift switch hotkey needs time to take the new layout, or it types the first letters
// in the old one; everything else needs none. `foreground_image_path` is the full path of the
// foreground process's executable (empty when unknown); the hotkey setting is read at each call.
std::chrono::milliseconds word_switch_delay(std::u16string_view foreground_image_path,
                                            switcher::system_settings& settings);

}  // namespace sysutil
