#pragma once
// The application rules: four flags describing the application that receives the keystrokes,
// from the model's rules for its executable path and window titles. Flag 0 turns automatic
// correction off, flag 1 the double Shift, flag 3 the single Shift; flag 2 is kept for later use.

#include "hooks/events.h"
#include "typing/smarttype_state.h"

namespace typing {

// Recomputes `state.app_rules` for a key event; other events leave them as they are. The model is
// asked again only when the application or its titles changed since the last key.
void update_app_rules(smarttype_state& state, const switcher::Event& event);

// Makes the next key event ask the model again, whatever it remembers: after a change of the
// foreground window, so that rules the model gained meanwhile (a refreshed model) apply there.
void forget_app_rules();

}  // namespace typing
