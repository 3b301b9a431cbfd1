#pragma once
// The tray icon's picture: a rounded square, orange while automatic correction is on and light
// grey while it is off, with the foreground layout's two-letter language in black. Drawn with
// GDI+ at the notification area's own pixel size, so it is crisp at every scale factor instead
// of a 16-pixel picture stretched by the shell.

#include "util/windows/handles.h"

#include <string>

#include <windows.h>

namespace switcher {

// The notification area's icon size in pixels for `window`'s monitor: SM_CXSMICON at the
// window's DPI (the system DPI where Windows cannot tell a window's own).
int tray_icon_size(HWND window) noexcept;

// Draws the picture at `size` x `size` pixels with the first two characters of `text`. Empty when
// GDI+ is not running or refused. Needs a started GDI+ session.
sysutil::windows::unique_icon draw_tray_picture(const std::wstring& text, bool auto_enabled, int size) noexcept;

}  // namespace switcher
