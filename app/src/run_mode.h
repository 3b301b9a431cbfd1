#pragma once
// What the command line asks of a start: the installer's "--install" (autostart on, then run as
// usual) and the uninstaller's "--remove" (autostart off, the Single Shift choice forgotten, then
// end without running).

#include <string>
#include <vector>

namespace switcher {

enum class run_mode { normal, install, remove };

// Looks at every token in order, the first (the program's own name) included; the first token that
// is "--install" or "--remove" in any letter case decides. Anything else ("/install",
// "--install=1") is ignored.
run_mode run_mode_of(const std::vector<std::u16string>& tokens);

}  // namespace switcher
