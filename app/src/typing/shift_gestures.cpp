/*
 * Acts on what the Shift-tap recogniser reports for each key event. A single tap switches to the
 * next layout. A double tap, or a Pause release, rewrites the word just typed in the other layout,
 * or asks for the selection to be converted when there is no word. Both Shifts held at the
 * previous key toggle automatic correction. Every effect goes out through the sink as an action,
 * and the model's correction, phrase and shift records are updated to match.
 */
#include "typing/shift_gestures.h"

#include "actions/actions.h"
#include "hooks/virtual_keys.h"
#include "typing/correction_engine.h"

#include <string>

namespace typing {

namespace {

namespace vk = switcher::vk;

bool ends_line(const std::u16string& text) {
    return !text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u'\t');
}

// Double Shift or Pause: the word just typed goes to the other layout; without a word, the
// selection does.
bool manual_conversion(smarttype_state& state, const switcher::KeyEvent& key, const action_sink& sink,
                       const libkeyboard::input_source_ptr& next) {
    // The word's keys rendered in the current layout and in the next one.
    const std::u16string in_current = state.current_layout->text_for_scan_keys(state.word_keys);
    // A word ending in CR, LF or Tab is not converted: the phrase closes, the keys are dropped,
    // and true ends the routine.
    if (ends_line(in_current)) {
        state.phrase.phrase_open = false;
        state.word_keys.clear();
        return true;
    }
    // The key that made the gesture is swallowed; the application still sees it released.
    {
        switcher::send_keys_action release;
        release.key_up(static_cast<std::uint16_t>(key.vk_code));
        sink(&release);
    }
    const std::u16string in_next = next->text_for_scan_keys(state.word_keys);
    // Both renderings must be non-empty; with no word, or keys that give no text in one layout,
    // the selection is converted instead.
    if (!in_current.empty() && !in_next.empty()) {
        state.correction.correction_undone = true;
        state.correction.manual_switch = true;
        switcher::change_last_word_layout change;
        if (!state.shift.taps.after_switch) {
            change.erase_text = in_current;
            change.type_text = in_next;
            change.from = state.current_layout->hkl();
            change.to = next->hkl();
        } else {
            // The first tap already switched: the word on screen is the other rendering.
            change.erase_text = in_next;
            change.type_text = in_current;
            change.from = change.to = state.current_layout->hkl();
        }
        // After a switching first tap the current layout is already the one the target should end
        // with.
        const libkeyboard::input_source_ptr expected = state.shift.taps.after_switch ? state.current_layout : next;
        sink(&change);
        // The expected layout is recorded only when the sink reports the change as delivered.
        if (change.delivered) state.correction.expected_layout = expected;
        state.shift.taps.state = shift_tap_recognizer::idle;
        state.phrase.undecided_word = false;
        state.phrase.phrase_open = false;
        state.phrase.pending_phrase.clear();
        return false;
    }
    switcher::change_selection_layout change;
    change.layouts = state.layouts;
    change.current = state.current_layout;
    sink(&change);
    return false;
}

}  // namespace

std::optional<bool> shift_gesture_steps(smarttype_state& state, const switcher::KeyEvent& key, const action_sink& sink) {
    state.shift.taps.feed(key);
    const int gesture = state.shift.taps.state;
    const bool double_tap = !state.target.app_rules.no_double_shift && gesture == shift_tap_recognizer::double_tapped;
    const bool single_tap = !state.target.app_rules.no_single_shift && state.settings.singleshift_enabled && gesture == shift_tap_recognizer::tapped;
    const bool pause = key.transition == switcher::transition_kind::up && key.vk_code == vk::pause;

    const libkeyboard::input_source_ptr next = next_layout(state.layouts, state.current_layout);
    // Without a next layout no gesture can act, and the routine ends here.
    if (!next) return true;

    if (double_tap || pause) return manual_conversion(state, key, sink, next);

    if (single_tap) {
        switch_to_layout(state, sink, next);
        state.correction.manual_switch = true;
        // The tapped_switched state makes feed set after_switch on the next key. A second tap then
        // rewrites the word back from the other rendering instead of switching again.
        state.shift.taps.state = shift_tap_recognizer::tapped_switched;
    }

    // The check uses the snapshot from the previous key, so the toggle fires on the first key
    // after both Shifts were seen held.
    state.shift.previous_snapshot = state.shift.snapshot;
    state.shift.snapshot = {state.is_held(vk::lshift), state.is_held(vk::rshift)};
    if (state.shift.previous_snapshot.left && state.shift.previous_snapshot.right) {
        switcher::ToggleSettingsAction toggle;
        toggle.auto_switch = !state.settings.auto_enabled;
        toggle.notify = true;
        sink(&toggle);
    }
    return std::nullopt;
}

}  // namespace typing
