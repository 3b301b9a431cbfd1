#pragma once
// The program's hidden top-level window. It owns the message loop of the main thread; the
// tray icon and the timers hang off it. Closing it (WM_CLOSE, or Ctrl+C when the program
// has a console) ends the loop and so the program.

#include <windows.h>

namespace switcher {

class VelmoraWindow {
public:
    VelmoraWindow() = default;
    ~VelmoraWindow();
    VelmoraWindow(const VelmoraWindow&) = delete;
    VelmoraWindow& operator=(const VelmoraWindow&) = delete;

    // Creates the hidden window. Returns false (with GetLastError set) when Windows refuses.
    bool create(HINSTANCE instance);
    HWND handle() const noexcept { return window_; }

private:
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);

    HWND window_ = nullptr;
};

// Pumps the calling thread's messages until WM_QUIT; returns its exit code.
int run_message_loop();

// Routes Ctrl+C, Ctrl+Break and console close to WM_CLOSE on `window`, so the program ends
// through its normal shutdown. Harmless when the process has no console.
void close_on_console_interrupt(HWND window);

// What the console handler does, exposed for tests: true when the event was handled.
bool handle_console_event(DWORD event);

}  // namespace switcher
