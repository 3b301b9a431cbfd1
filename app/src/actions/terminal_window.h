#pragma once
// Whether a window is a terminal. There the copy chord is no copy: Ctrl+C interrupts the program
// running in it, so nothing may convert a selection by copying and pasting it there.

#include "hooks/window_set.h"
#include "desktop/desktop.h"

namespace switcher {

// True for console windows and the common terminal emulators, told by their window class or by
// the file name of their executable (a console window belongs to the shell running in it, so the
// shells count too). False for window 0.
bool is_terminal_window(sysutil::desktop& desktop, window_handle window);

}  // namespace switcher
