#pragma once
// The Shift gestures inside the key routine: a single tap switches to the next layout, a double
// tap (or Pause) converts the word just typed or the selection, both Shifts together turn
// automatic correction on or off.

#include "hooks/events.h"
#include "typing/event_routine.h"
#include "typing/smarttype_state.h"

#include <optional>

namespace typing {

// Feeds the recogniser and acts on what it recognised. Gives the key routine's answer when the
// routine ends here (no next layout, a manual conversion); nothing when it goes on.
std::optional<bool> shift_gesture_steps(smarttype_state& state, const switcher::KeyEvent& key, const action_sink& sink);

}  // namespace typing
