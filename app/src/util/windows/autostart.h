#pragma once

#include <filesystem>

namespace sysutil {

// Turns the per-user autostart of `executable` on or off (util/autostart_entry.h says what is
// written). Never fails: a registry failure goes to the failure log, because autostart is a
// convenience that must not stop installing, removing or starting the program.
void set_autostart(const std::filesystem::path& executable, bool enable) noexcept;

}  // namespace sysutil
