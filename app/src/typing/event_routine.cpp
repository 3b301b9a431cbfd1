#include "typing/event_routine.h"

#include "hooks/virtual_keys.h"
#include "layouts/layout_classifier.h"
#include "layouts/layout_service.h"
#include "typing/app_rules.h"
#include "typing/char_classes.h"
#include "typing/correction_engine.h"
#include "typing/key_classes.h"

#include <chrono>
#include <typeinfo>

namespace typing {

namespace {

namespace vk = switcher::vk;

// A low-level hook whose last event is older than this is presumed dropped by the system.
constexpr std::chrono::seconds stale_after{3};

bool is_stale(switcher::Event::clock::time_point now, switcher::Event::clock::time_point last) {
    return std::chrono::duration_cast<std::chrono::seconds>(now - last) > stale_after;
}

// A key typed into a password field: only which keys are held is followed (modifiers must stay
// right for the fields after it). The text is none of the program's business: nothing is
// corrected, converted, retyped or learned, the word and the history are dropped, and whatever
// was waiting for the words before (a phrase, a correction being watched, the field's language)
// is forgotten.
void follow_keys_only(smarttype_state& state, sysutil::desktop& desk, const switcher::KeyEvent& key) {
    const bool down = key.transition == switcher::transition_kind::down;
    state.held.generic_keys_down[generic_vk(key.vk_code)] = down;
    state.held.keys_down[key.vk_code] = down;
    state.current_layout = desk.input_source(key.layout);
    state.word_keys.clear();
    state.history.clear();
    state.phrase.pending_phrase.clear();
    state.phrase.phrase_open = false;
    state.phrase.undecided_word = false;
    state.correction.correction_undone = false;
    state.correction.manual_switch = false;
    state.correction.expected_layout.reset();
    state.correction.watch.set_phase(correction_watch::idle);
    state.shift.taps.state = shift_tap_recognizer::idle;
    state.field.clear();
    state.reset_word();
}

void resync_with_keyboard(std::map<std::uint32_t, bool>& keys, sysutil::desktop& desk) {
    for (auto& [code, down] : keys) {
        if (down && !desk.is_key_down(code)) down = false;
    }
}

}  // namespace

bool handle_event(smarttype_state& state, routine_context& context, const switcher::Event* event,
                  const action_sink& sink, switcher::LayoutClassifier& classifier) {
    sysutil::desktop& desk = context.desktop;
    desk.layout_service().copy_layouts_if_changed(state.layouts);

    if (dynamic_cast<const hooks::active_app_changed*>(event) != nullptr) {
        hooks::restore_hook_action restore;
        if (is_stale(event->time, state.held.last_key_time)) restore.hooks |= hooks::restore_keyboard_hook;
        if (is_stale(event->time, state.held.last_mouse_time)) restore.hooks |= hooks::restore_mouse_hook;
        sink(&restore);
        forget_app_rules(context.target);
    }

    const std::type_info& type = typeid(*event);
    const auto* key = type == typeid(switcher::KeyEvent) ? static_cast<const switcher::KeyEvent*>(event) : nullptr;
    const auto* mouse = type == typeid(switcher::MouseEvent) ? static_cast<const switcher::MouseEvent*>(event) : nullptr;
    if (key != nullptr) {
        state.held.last_key_time = event->time;
    } else if (mouse != nullptr) {
        state.held.last_mouse_time = event->time;
    }

    if (key != nullptr && desk.focus_is_password_field()) {
        follow_keys_only(state, desk, *key);
        return true;
    }

    if (key != nullptr) track_word_end(state, context, *key, sink);
    update_typing(state, desk, *event);
    update_app_rules(state, desk, context.target, *event);
    state.target.app_excluded = state.target.app_rules.no_correction;

    bool result = true;
    if (type == typeid(switcher::ToggleSettingsAction)) {
        const auto& toggle = static_cast<const switcher::ToggleSettingsAction&>(*event);
        if (toggle.auto_switch) state.settings.auto_enabled = *toggle.auto_switch;
        if (toggle.single_shift) state.settings.singleshift_enabled = *toggle.single_shift;
        if (toggle.ai) state.settings.ai_enabled = *toggle.ai;
    } else if (mouse != nullptr) {
        click_step(state, *mouse);
    } else if (key != nullptr) {
        result = handle_key(state, context, *key, sink, classifier);
    } else if (type == typeid(switcher::fix_mistyped_layout_action)) {
        correction_feedback_step(state, desk, static_cast<const switcher::fix_mistyped_layout_action&>(*event));
    } else if (type == typeid(word_finished_event)) {
        word_end_step(state);
    }

    learning_step(state, classifier);
    return result;
}

void track_word_end(smarttype_state& state, routine_context& context, const switcher::KeyEvent& key,
                    const action_sink& sink) {
    // The keys of the word so far went in with the layout the word was last judged in. When this
    // key comes with another one (the window took up a switch, or the user made one), the word
    // is read as those keys typed: the space after "data:" typed once the program had switched
    // to English ends the word, while read with the Greek layout ":" would be a dead key that
    // swallowed the space and the next word would run on in this one.
    const libkeyboard::input_source_ptr word_layout = state.current_layout;
    state.current_layout = context.desktop.input_source(key.layout);
    if (key.transition != switcher::transition_kind::down) return;
    if (is_navigation_key(key.vk_code) || is_shortcut(key, context.desktop.settings())) {
        word_finished_event finished;
        sink(&finished);
        return;
    }
    std::u16string& text = context.word_text;
    (word_layout ? word_layout : state.current_layout)->render_scan_keys(state.word_keys, text);
    const auto typed = state.current_layout->char_for_scan_key(keystroke_of(key));
    if (!typed || text.empty() || !is_separator(text.back()) || is_separator(*typed) || is_control(*typed)) return;

    // This key starts a new word.
    state.remember_word(text);
    word_finished_event finished;
    if (text.back() == u'-' && !state.word_keys.empty()) finished.keystroke = state.word_keys.back();
    sink(&finished);
}

void update_typing(smarttype_state& state, sysutil::desktop& desk, const switcher::Event& event) {
    const std::type_info& type = typeid(event);
    if (type == typeid(switcher::MouseEvent)) {
        if (static_cast<const switcher::MouseEvent&>(event).transition != switcher::transition_kind::down) return;
        state.word_keys.clear();
        state.history.clear();
        resync_with_keyboard(state.held.generic_keys_down, desk);
        resync_with_keyboard(state.held.keys_down, desk);
        return;
    }
    if (type == typeid(switcher::KeyEvent)) {
        const auto& key = static_cast<const switcher::KeyEvent&>(event);
        const bool down = key.transition == switcher::transition_kind::down;
        state.held.generic_keys_down[generic_vk(key.vk_code)] = down;
        state.held.keys_down[key.vk_code] = down;
        state.current_layout = desk.input_source(key.layout);
        if (!down) return;
        const libkeyboard::KeyStroke stroke = keystroke_of(key);
        const auto typed = state.current_layout->char_for_scan_key(stroke);
        if (!typed) return;
        if (*typed == u'\r' || *typed == u'\n') state.history.clear();
        const std::uint32_t generic = generic_vk(key.vk_code);
        if (generic == vk::back) {
            if (!state.word_keys.empty()) state.word_keys.pop_back();
        } else if (generic == vk::delete_key || is_navigation_key(key.vk_code) || is_shortcut(key, desk.settings())) {
            state.word_keys.clear();
            state.history.clear();
        } else {
            state.word_keys.push_back(stroke);
        }
        return;
    }
    if (type == typeid(word_finished_event)) {
        const auto& finished = static_cast<const word_finished_event&>(event);
        state.word_keys.clear();
        if (finished.keystroke) state.word_keys.push_back(*finished.keystroke);
    }
}

}  // namespace typing
