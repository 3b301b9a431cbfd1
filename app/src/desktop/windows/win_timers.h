#pragma once
// The program's timers: thread timers (SetTimer without a window) that fire from the message loop
// of the main thread. A timer procedure gets no context of ours, only the timer id, so the
// registry it reports to is the process's one.

#include "desktop/timers.h"

namespace sysutil::windows {

timer_registry& process_timers();

}  // namespace sysutil::windows
