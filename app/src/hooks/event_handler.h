#pragma once
// The event handler: a pipeline's entry for every event, from the hooks and from the actions it
// carried out. Its answer matters only for keys: true lets the keystroke through, false swallows
// it. A hook callback gets no context of ours, so the handler the hooks call is the process's one,
// installed here.

#include "hooks/events.h"

#include <functional>

namespace hooks {

using event_handler = std::function<bool(const switcher::Event*)>;

// Installs the handler. Start-up does this on the main thread before any hook exists; the
// callbacks read it on the same thread, so no lock is taken.
void install_event_handler(event_handler handler);

// Calls the installed handler. With none installed this is a programming error and throws
// std::bad_function_call; the hook callbacks catch it like any other failure.
bool call_event_handler(const switcher::Event& event);

}  // namespace hooks
