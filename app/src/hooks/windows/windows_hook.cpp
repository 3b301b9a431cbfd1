#include "hooks/windows/windows_hook.h"

#include "hooks/windows/hook_procedures.h"

#include <utility>

namespace hooks {

namespace {
struct hook_references {
    std::shared_ptr<windows_hook> keyboard;
    std::shared_ptr<windows_hook> mouse;
};

hook_references& references()
{
    static hook_references refs;
    return refs;
}
}  // namespace

windows_hook::windows_hook(int id, HOOKPROC procedure, HINSTANCE module, DWORD thread)
    : id_(id), procedure_(procedure), module_(module), thread_(thread)
{
    std::lock_guard lock(lock_);
    hhook_.store(SetWindowsHookExW(id_, procedure_, module_, thread_), std::memory_order_release);
}

windows_hook::~windows_hook() { unhook(); }

bool windows_hook::restore()
{
    std::lock_guard lock(lock_);
    if (const HHOOK old = hhook_.exchange(nullptr, std::memory_order_acq_rel))
        UnhookWindowsHookEx(old);
    const HHOOK fresh = SetWindowsHookExW(id_, procedure_, module_, thread_);
    hhook_.store(fresh, std::memory_order_release);
    return fresh != nullptr;
}

void windows_hook::unhook()
{
    std::lock_guard lock(lock_);
    if (const HHOOK old = hhook_.exchange(nullptr, std::memory_order_acq_rel))
        UnhookWindowsHookEx(old);
}

void set_keyboard_hook(std::shared_ptr<windows_hook> hook) { references().keyboard = std::move(hook); }
void set_mouse_hook(std::shared_ptr<windows_hook> hook) { references().mouse = std::move(hook); }
std::shared_ptr<windows_hook> keyboard_hook() { return references().keyboard; }
std::shared_ptr<windows_hook> mouse_hook() { return references().mouse; }

HHOOK keyboard_hook_handle() noexcept
{
    const auto& hook = references().keyboard;
    return hook ? hook->handle() : nullptr;
}

HHOOK mouse_hook_handle() noexcept
{
    const auto& hook = references().mouse;
    return hook ? hook->handle() : nullptr;
}

std::shared_ptr<windows_hook> install_keyboard_hook(HINSTANCE module)
{
    return std::make_shared<windows_hook>(WH_KEYBOARD_LL, keyboard_hook_proc, module, 0);
}

std::shared_ptr<windows_hook> install_mouse_hook(HINSTANCE module)
{
    if (IsDebuggerPresent())
        return nullptr;
    return std::make_shared<windows_hook>(WH_MOUSE_LL, mouse_hook_proc, module, 0);
}

sysutil::windows::unique_win_event_hook install_foreground_hook()
{
    return sysutil::windows::unique_win_event_hook(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND,
                                                                   nullptr, foreground_event_proc, 0, 0,
                                                                   WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
}

}  // namespace hooks
