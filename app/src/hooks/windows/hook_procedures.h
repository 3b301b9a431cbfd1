#pragma once
// The callbacks of the three hooks. Each turns the system's notification into an event and hands
// it to the process-wide event handler on the main thread. No exception ever leaves them: a
// failure is logged and the input passes untouched.

#include "hooks/events.h"

#include <windows.h>

namespace hooks {

// WH_KEYBOARD_LL. Input marked as the program's own, and injected input of any program, passes
// unseen. Otherwise a KeyEvent; the handler's false swallows the keystroke.
LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM message, LPARAM data) noexcept;

// WH_MOUSE_LL. Left and right button downs and ups become MouseEvents; nothing is swallowed.
LRESULT CALLBACK mouse_hook_proc(int code, WPARAM message, LPARAM data) noexcept;

// WinEvent callback: EVENT_SYSTEM_FOREGROUND becomes active_app_changed.
void CALLBACK foreground_event_proc(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                    DWORD thread, DWORD time) noexcept;

// The windows that stand for the keystroke's target: in a Store application the frame and the
// focused (or caret, or active) window inside it; in one of this program's own windows the
// focused control; otherwise the foreground window.
switcher::window_set focus_windows();

// KeyEvent::modifiers as the keyboard stands now.
std::uint32_t read_modifier_bits() noexcept;

}  // namespace hooks
