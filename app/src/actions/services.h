#pragma once
// What carrying out an action may reach besides the keyboard: the classifier, the preferences,
// the hooks to re-install, and the main window's notices. Built by start-up; the simulated
// desktop builds its own.

#include "hooks/hook_owner.h"
#include "hooks/window_set.h"

#include <functional>
#include <memory>

namespace switcher {

class LayoutClassifier;
class Prefs;

struct services {
    std::shared_ptr<LayoutClassifier> classifier;
    std::shared_ptr<Prefs> prefs;
    // Either may be empty (no mouse hook while a debugger is attached).
    std::shared_ptr<hooks::hook_owner> keyboard_hook;
    std::shared_ptr<hooks::hook_owner> mouse_hook;
    window_handle main_window = 0;
    // The main window's notice that automatic switching went on (true) or off; may be empty.
    std::function<void(bool enabled)> show_autoswitch_notice;
};

}  // namespace switcher
