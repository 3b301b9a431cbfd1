#pragma once
// The application rules: the flags describing the application that receives the keystrokes
// (`app_flags`), from the model's rules for its executable path and window titles.

#include "desktop/desktop.h"
#include "hooks/events.h"
#include "hooks/window_set.h"
#include "typing/smarttype_state.h"

#include <cstdint>
#include <string>

namespace typing {

// What the last key event's target looked like and what the model said of it, kept between keys
// so that an ordinary keystroke asks the model nothing and allocates nothing.
struct app_target {
    std::uint32_t process_id = 0;
    switcher::window_set windows;
    bool known = false;
    std::u16string application;
    std::u16string titles;
    std::u16string title;
    std::uint8_t mask = 0;
    bool asked = false;
    std::u16string asked_application;
    std::u16string asked_titles;
    // Image paths of other processes owning target windows (a Store frame and its content).
    std::uint32_t other_process = 0;
    std::u16string other_application;
};

// Recomputes `state.target.app_rules` for a key event; other events leave them as they are. The model is
// asked again only when the application or its titles changed since the last key (`cache`).
void update_app_rules(smarttype_state& state, sysutil::desktop& desk, app_target& cache, const switcher::Event& event);

// Makes the next key event ask the model again, whatever `cache` remembers: after a change of the
// foreground window, so that rules the model gained meanwhile (a refreshed model) apply there.
void forget_app_rules(app_target& cache);

}  // namespace typing
