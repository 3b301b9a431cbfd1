#pragma once
// The correction engine: decides, key by key, whether the word just typed was meant in the other
// layout of the language pair, and corrects it; keeps a correction from being fought (one the
// user takes back and retypes is learned); retypes keys that reach a window before it has picked
// up the layout the program switched to.

#include "actions/actions.h"
#include "hooks/events.h"
#include "layouts/layout_service.h"
#include "typing/event_routine.h"
#include "typing/routine_context.h"
#include "typing/smarttype_state.h"

#include <optional>
#include <set>
#include <string>

namespace switcher {
class LayoutClassifier;
}

namespace typing {

// The key routine; true lets the key pass, false swallows it. In order: the Shift gestures; the
// focus, the layout the program expects and the language pair (correction off, or a layout of no
// pair, end it here); the correction in place followed up (taken back by Backspace); whether this
// key has the word judged; the model's choice between the two renderings, weighed; a second
// capital mended; the word counted for the field; the correction carried out.
bool handle_key(smarttype_state& state, routine_context& context, const switcher::KeyEvent& key,
                const action_sink& sink, switcher::LayoutClassifier& classifier);

// A mouse button went down: whatever was being typed is no longer before the caret.
void click_step(smarttype_state& state, const switcher::MouseEvent& click);
// An automatic correction was carried out.
void correction_feedback_step(smarttype_state& state, sysutil::desktop& desk,
                              const switcher::fix_mistyped_layout_action& fix);
// The word in progress ended (the typing model has already started the next one).
void word_end_step(smarttype_state& state);
// After every event: a correction the user took back and retyped is learned.
void learning_step(smarttype_state& state, switcher::LayoutClassifier& classifier);

// The two installed layouts to correct between, among pairs named in `names` ("ru-en"); the pair
// earliest in the system's switching order wins. Nothing when no installed pair is named.
std::optional<language_pair> choose_language_pair(const switcher::ILayoutService& service,
                                                  const std::set<std::string>& names);

// The layout after `layout` in `layouts`, wrapping at the end; null when `layout` is not listed.
libkeyboard::input_source_ptr next_layout(const std::vector<libkeyboard::input_source_ptr>& layouts,
                                          const libkeyboard::input_source_ptr& layout);

// Switches the target from the current layout to `to` and records that the program did: the
// typing model and the engine take `to` as the layout from now on and expect the target to use it.
void switch_to_layout(smarttype_state& state, const action_sink& sink, const libkeyboard::input_source_ptr& to);

// After a switch the target may still type in the old layout: when `key` would type another
// character there than in the expected layout, types the expected one instead. True when it did
// (the key is then swallowed).
bool type_in_expected_layout(smarttype_state& state, sysutil::desktop& desk, const switcher::KeyEvent& key,
                             const action_sink& sink);

}  // namespace typing
