#pragma once
// Owners of the program's system hooks: a low-level hook that can be re-installed after the system
// dropped it, and the foreground-change event hook.

#include "hooks/hook_owner.h"
#include "util/windows/handles.h"

#include <atomic>
#include <memory>
#include <mutex>

#include <windows.h>

namespace hooks {

// One SetWindowsHookExW hook, always held by shared pointer: the callbacks, the restore action
// and the emergency restore (from any thread) reach the same object.
class windows_hook final : public hook_owner {
public:
    // Installs the hook at once. A failed installation still makes an object, with no handle:
    // callbacks then pass a null handle on, and restore() tries again.
    windows_hook(int id, HOOKPROC procedure, HINSTANCE module, DWORD thread);
    ~windows_hook() override;
    windows_hook(const windows_hook&) = delete;
    windows_hook& operator=(const windows_hook&) = delete;

    // The current handle, for CallNextHookEx in the callbacks; null when not installed. Read
    // without the lock: a callback must never wait for another thread.
    HHOOK handle() const noexcept { return hhook_.load(std::memory_order_acquire); }

    // Removes the hook if installed and installs it again with the same parameters; true when the
    // new installation worked. Safe from any thread.
    bool restore() override;
    // Removes the hook if installed. Safe from any thread.
    void unhook();

private:
    std::atomic<HHOOK> hhook_{nullptr};
    std::mutex lock_;
    const int id_;
    const HOOKPROC procedure_;
    const HINSTANCE module_;
    const DWORD thread_;
};

// The keyboard and mouse hooks the callbacks pass on to CallNextHookEx. Start-up sets them after
// installing; shutdown clears them.
void set_keyboard_hook(std::shared_ptr<windows_hook> hook);
void set_mouse_hook(std::shared_ptr<windows_hook> hook);
std::shared_ptr<windows_hook> keyboard_hook();
std::shared_ptr<windows_hook> mouse_hook();
// The current handles of those hooks (null when there is none), for the callbacks' CallNextHookEx.
// Main thread only, like setting them; no shared pointer is copied per keystroke.
HHOOK keyboard_hook_handle() noexcept;
HHOOK mouse_hook_handle() noexcept;

// WH_KEYBOARD_LL with keyboard_hook_proc, for all threads.
std::shared_ptr<windows_hook> install_keyboard_hook(HINSTANCE module);
// WH_MOUSE_LL with mouse_hook_proc, for all threads. Null while a debugger is attached: every
// breakpoint would freeze the mouse for the whole desktop.
std::shared_ptr<windows_hook> install_mouse_hook(HINSTANCE module);
// The out-of-context foreground-change event hook with foreground_event_proc, skipping this
// process's own windows; its owner unhooks on release. Empty when the system refused it.
sysutil::windows::unique_win_event_hook install_foreground_hook();

}  // namespace hooks
