#pragma once
// The Shift-tap recogniser: a single tap (press and release of one Shift key with nothing around
// it), and a double tap of the same key. Fed every key event, down and up; the correction engine
// reads the state it reaches and acts on it.

#include "hooks/events.h"

#include <cstdint>

namespace typing {

struct shift_tap_recognizer {
    enum : int {
        idle = 0,
        pressed = 1,         // a Shift key went down after a quiet moment
        tapped = 2,          // ... and came up again: a single tap
        tapped_switched = 3, // a single tap that switched the layout
        pressed_again = 4,   // the same Shift went down soon after the tap
        double_tapped = 5,   // ... and came up again: a double tap
    };

    int state = idle;
    // The virtual key of the Shift key being tapped (VK_SHIFT, VK_LSHIFT or VK_RSHIFT).
    std::uint32_t shift_key = 0;
    switcher::Event::clock::time_point release_time{};
    // The last event that did not start a tap. A tap counts only after 100 ms without one, so
    // the Shift of a capital letter typed in a word never switches.
    switcher::Event::clock::time_point last_other_time{};
    // The first tap of a double tap already switched the layout.
    bool after_switch = false;

    void feed(const switcher::KeyEvent& key);
};

}  // namespace typing
