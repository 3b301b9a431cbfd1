#pragma once
// The event routine: what the event handler runs for every hook event and every carried-out
// action. It keeps the typing model current, lets the application rules, the Shift gestures and
// the correction engine see the event, and answers whether a keystroke may pass.

#include "actions/actions.h"
#include "hooks/events.h"
#include "typing/routine_context.h"
#include "typing/smarttype_state.h"

#include <functional>

namespace switcher {
class LayoutClassifier;
}

namespace typing {

// Where the routine's actions go: carried out at once, then back through the event handler.
using action_sink = std::function<void(const switcher::Action*)>;

// True lets a keystroke pass; only key events can give false.
bool handle_event(smarttype_state& state, routine_context& context, const switcher::Event* event,
                  const action_sink& sink, switcher::LayoutClassifier& classifier);

// The word ends when a key down starts a new one after a separator, or on a navigation key or a
// shortcut: the finished word goes to `history` and a word_finished_event to the sink.
void track_word_end(smarttype_state& state, routine_context& context, const switcher::KeyEvent& key,
                    const action_sink& sink);

// Records the key in the held-key maps and the word in progress.
void update_typing(smarttype_state& state, sysutil::desktop& desk, const switcher::Event& event);

}  // namespace typing
