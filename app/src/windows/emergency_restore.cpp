#include "windows/emergency_restore.h"

#include "velmora_app.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace switcher {

namespace {

std::atomic<hooks::windows_hook*> keyboard_target{nullptr};
std::atomic<hooks::windows_hook*> mouse_target{nullptr};
std::atomic<VelmoraApp*> app_target{nullptr};

DWORD WINAPI recovery_callback(PVOID /*parameter*/) {
    emergency_restore();
    ApplicationRecoveryFinished(TRUE);
    return 0;
}

LONG WINAPI unhandled_exception_filter(EXCEPTION_POINTERS* /*exception*/) {
    emergency_restore();
    // Ends the process without the system's error dialog: the user's keyboard is already whole.
    return EXCEPTION_EXECUTE_HANDLER;
}

extern "C" void signal_handler(int /*signal*/) { emergency_restore(); }

}  // namespace

void record_emergency_targets(hooks::windows_hook* keyboard, hooks::windows_hook* mouse, VelmoraApp* app) noexcept {
    keyboard_target.store(keyboard);
    mouse_target.store(mouse);
    app_target.store(app);
}

void register_emergency_handlers() noexcept {
    RegisterApplicationRecoveryCallback(&recovery_callback, nullptr, 5000, 0);
    SetUnhandledExceptionFilter(&unhandled_exception_filter);
    for (const int signal : {SIGABRT, SIGINT, SIGILL, SIGFPE, SIGSEGV, SIGTERM, SIGBREAK}) {
        std::signal(signal, &signal_handler);
    }
}

void emergency_restore() noexcept {
    try {
        // A hook left behind by a dead process would swallow nothing, but a hung one blocks
        // every keystroke of the desktop until the system gives up on it.
        if (auto* keyboard = keyboard_target.exchange(nullptr)) keyboard->unhook();
        if (auto* mouse = mouse_target.exchange(nullptr)) mouse->unhook();
        if (auto* app = app_target.exchange(nullptr)) app->restore_engaged_settings();
    } catch (...) {
        // Nothing left to tell: the process is going.
    }
}

}  // namespace switcher
