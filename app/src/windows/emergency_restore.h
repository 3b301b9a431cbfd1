#pragma once
// The last line of defence when the program dies: the unhandled-exception filter, the fatal
// signals and the system's recovery callback remove the hooks and put back the system settings
// the program changed for its run, on whatever thread the failure happened. Each part is claimed
// through an atomic exchange, so it happens once however many of these paths run, and never
// again after a normal stop has done it.

#include "hooks/windows/windows_hook.h"

namespace switcher {

class VelmoraApp;

// What the restore reaches. Start-up records them once they exist and clears them (null) before
// releasing them. Each may be null.
void record_emergency_targets(hooks::windows_hook* keyboard, hooks::windows_hook* mouse, VelmoraApp* app) noexcept;

// Registers the recovery callback (pinged every 5 s), the unhandled-exception filter and one
// handler for SIGABRT, SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGTERM and SIGBREAK.
void register_emergency_handlers() noexcept;

// Removes the recorded hooks and puts back the application's changed settings. Any thread.
void emergency_restore() noexcept;

}  // namespace switcher
