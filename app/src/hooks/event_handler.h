#pragma once
// The process-wide event handler: every hook callback and every carried-out action passes its
// event through it into the event routine. Its answer matters only for keys: true lets the
// keystroke through, false swallows it.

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
