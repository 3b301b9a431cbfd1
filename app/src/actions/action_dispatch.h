#pragma once
// Carries out every action: with synthesized keys on the desktop, its clipboard, the hook owners
// or the preferences. Afterwards the action goes to the event handler like any event, so the
// typing model sees what was done.

#include "actions/actions.h"
#include "actions/key_sequences.h"
#include "actions/services.h"
#include "desktop/desktop.h"
#include "hooks/event_handler.h"
#include "libkeyboard/input_source.h"

#include <optional>
#include <string>
#include <vector>

namespace switcher {

// `keys_down` are the keys the typing model holds (the modifiers the user holds are lifted around
// every batch but those of send_keys_action); they are read before the handler runs, and a
// selection conversion that waits for its timers keeps a copy. Calls `handler(action)` last,
// whatever the action but send_keys_action (its keys come through the hook); an empty handler
// throws std::bad_function_call.
void action_dispatch(const Action* action, const hooks::event_handler& handler, const services& services,
                     sysutil::desktop& desktop, const sysutil::key_state_map& keys_down);

// Erase, switch, type: the three batches of a word replacement. Clears `action.delivered` when the
// system refused a batch (see word_replacement).
void replace_text(sysutil::desktop& desktop, const word_replacement& action, const sysutil::key_state_map& keys_down);

struct converted_selection {
    std::u16string text;
    // The layout every converted word went to, when they all went to the same one.
    libkeyboard::input_source_ptr target;
};

// Each word of `text` rendered from the last layout that can type it into the layout after that
// one; white space and words no layout converts stay as they are.
converted_selection convert_selection(const std::u16string& text,
                                      const std::vector<libkeyboard::input_source_ptr>& layouts);

}  // namespace switcher
