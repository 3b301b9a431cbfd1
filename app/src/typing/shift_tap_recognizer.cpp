/*
 * A state machine over every key event that recognises single and double taps of one Shift key,
 * timed by event time stamps. A tap starts only after more than 100 ms with no other key. The
 * second press must come within 300 ms of the first release, and the second release within 750 ms
 * of it. A key that breaks the pattern resets to idle and restarts the quiet period from its time.
 */
#include "typing/shift_tap_recognizer.h"

#include "hooks/virtual_keys.h"

#include <chrono>

namespace typing {

namespace {

namespace vk = switcher::vk;
using std::chrono::nanoseconds;

constexpr auto quiet_before_tap = std::chrono::milliseconds(100);
constexpr auto second_press_within = std::chrono::milliseconds(300);
constexpr auto second_release_within = std::chrono::milliseconds(750);

bool is_shift(std::uint32_t code) { return code == vk::shift || code == vk::lshift || code == vk::rshift; }

bool is_down(const switcher::KeyEvent& key) { return key.transition == switcher::transition_kind::down; }

}  // namespace

void shift_tap_recognizer::feed(const switcher::KeyEvent& key) {
    switch (state) {
    case idle:
    case double_tapped: {
        // Whole milliseconds, as a tap started 100.9 ms after the last key is not yet quiet.
        const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(key.time - last_other_time);
        // Comparing against 100 ms with > means a gap of exactly 100 ms does not start a tap.
        if (is_shift(key.vk_code) && is_down(key) && quiet > quiet_before_tap) {
            shift_key = key.vk_code;
            state = pressed;
        } else {
            last_other_time = key.time;
            state = idle;
        }
        after_switch = false;
        return;
    }
    case pressed:
        if (!is_down(key) && key.vk_code == shift_key) {
            release_time = key.time;
            state = tapped;
        } else {
            last_other_time = key.time;
            state = idle;
        }
        return;
    case tapped_switched:
        // after_switch stays set until the sequence restarts from idle, double_tapped or a late
        // press.
        after_switch = true;
        [[fallthrough]];
    case tapped: {
        const nanoseconds since_release = key.time - release_time;
        // An event 320 ms after the release lands here, so the pattern restarts at pressed instead
        // of counting as a second tap.
        if (since_release >= second_press_within) {
            state = pressed;
            after_switch = false;
        } else if (is_down(key) && key.vk_code == shift_key) {
            state = pressed_again;
        } else {
            state = idle;
            last_other_time = key.time;
        }
        return;
    }
    case pressed_again: {
        const nanoseconds since_release = key.time - release_time;
        // The 750 ms window runs from the first release, not from the second press.
        const bool quick = since_release < second_release_within;
        if (!is_down(key) && key.vk_code == shift_key && quick) {
            state = double_tapped;
        } else {
            state = idle;
            last_other_time = key.time;
        }
        return;
    }
    default:
        state = idle;
        last_other_time = key.time;
        return;
    }
}

}  // namespace typing
