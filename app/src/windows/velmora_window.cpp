#include "windows/velmora_window.h"

#include <atomic>

namespace switcher {

namespace {

constexpr wchar_t window_class_name[] = L"VelmoraSwitcherWindow";

// The console handler runs on a thread of its own; it only ever posts to this window.
std::atomic<HWND> interrupt_target{nullptr};

BOOL WINAPI console_handler(DWORD event) { return handle_console_event(event) ? TRUE : FALSE; }

}  // namespace

VelmoraWindow::~VelmoraWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

bool VelmoraWindow::create(HINSTANCE instance) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = &VelmoraWindow::window_proc;
    window_class.hInstance = instance;
    window_class.lpszClassName = window_class_name;
    // A second window in the same process (tests) finds the class already registered.
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    const HWND created = CreateWindowExW(0, window_class_name, L"Velmora Switcher", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (created == nullptr) window_ = nullptr;
    return created != nullptr;
}

LRESULT CALLBACK VelmoraWindow::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* owner = static_cast<VelmoraWindow*>(create->lpCreateParams);
        owner->window_ = window;  // messages from here on are handled before CreateWindowExW returns
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* self = reinterpret_cast<VelmoraWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    return self->on_message(message, wparam, lparam);
}

LRESULT VelmoraWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY: {
            HWND expected = window_;
            interrupt_target.compare_exchange_strong(expected, nullptr);
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            PostQuitMessage(0);
            return 0;
        }
        default:
            return DefWindowProcW(window_, message, wparam, lparam);
    }
}

int run_message_loop() {
    MSG message;
    BOOL result;
    while ((result = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (result == -1) return 1;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void close_on_console_interrupt(HWND window) {
    interrupt_target = window;
    SetConsoleCtrlHandler(&console_handler, TRUE);
}

bool handle_console_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT: {
            const HWND window = interrupt_target.load();
            return window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) != FALSE;
        }
        default:
            return false;
    }
}

}  // namespace switcher
