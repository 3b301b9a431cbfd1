#include "hooks/windows/hook_procedures.h"

#include "hooks/event_handler.h"
#include "hooks/injected_input.h"
#include "hooks/windows/windows_hook.h"
#include "util/failure_log.h"
#include "util/text_search.h"
#include "util/windows/foreground_thread.h"
#include "util/windows/process_image.h"
#include "util/windows/wide_text.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace hooks {

namespace {

switcher::window_handle handle_of(HWND window) { return reinterpret_cast<switcher::window_handle>(window); }
HWND window_of(switcher::window_handle handle) { return reinterpret_cast<HWND>(handle); }

bool key_held(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

// Store applications run inside a frame that the frame host process owns; the keys go to a
// window of the application's own process within it.
bool is_application_frame_host(std::wstring_view image_path)
{
    return image_path.size() >= 20 && sysutil::contains_ignoring_case(sysutil::as_utf16(image_path), u"applicationframehost");
}

std::wstring image_path_or_empty(DWORD pid)
{
    // A protected process or one that has just ended: the name counts as empty.
    try {
        return sysutil::process_image_path(pid);
    } catch (...) {
        return {};
    }
}

std::uint32_t first_process_id(const switcher::window_set& windows)
{
    for (const switcher::window_handle window : windows) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window_of(window), &pid);
        if (pid != 0)
            return pid;
    }
    return 0;
}

libkeyboard::hkl_t target_layout()
{
    HKL layout = GetKeyboardLayout(sysutil::foreground_input_thread());
    if (!layout)
        layout = GetKeyboardLayout(0);
    return static_cast<libkeyboard::hkl_t>(reinterpret_cast<std::uintptr_t>(layout));
}

}  // namespace

std::uint32_t read_modifier_bits() noexcept
{
    std::uint32_t bits = 0;
    if (key_held(VK_LSHIFT))
        bits |= switcher::modifier_left_shift;
    if (key_held(VK_RSHIFT))
        bits |= switcher::modifier_right_shift;
    if (key_held(VK_MENU))
        bits |= switcher::modifier_alt;
    if (key_held(VK_CONTROL))
        bits |= switcher::modifier_ctrl;
    if ((GetKeyState(VK_CAPITAL) & 0xFF) != 0)
        bits |= switcher::modifier_caps_lock;
    if (key_held(VK_LWIN) || key_held(VK_RWIN))
        bits |= switcher::modifier_win;
    return bits;
}

switcher::window_set focus_windows()
{
    const HWND foreground = GetForegroundWindow();
    DWORD pid = 0;
    const DWORD thread = GetWindowThreadProcessId(foreground, &pid);
    const std::wstring image_path = image_path_or_empty(pid);

    if (is_application_frame_host(image_path)) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(0, &info);
        if (info.hwndFocus)
            return {handle_of(foreground), handle_of(info.hwndFocus)};
        if (info.hwndCaret)
            return {handle_of(foreground), handle_of(info.hwndCaret)};
        return {handle_of(foreground), handle_of(info.hwndActive ? info.hwndActive : GetForegroundWindow())};
    }
    if (thread == GetCurrentThreadId()) {
        if (const HWND focus = GetFocus())
            return {handle_of(focus)};
    }
    return {handle_of(foreground)};
}

static_assert(injected_keystroke_flag == LLKHF_INJECTED);

LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM message, LPARAM data) noexcept
{
    const HHOOK hook = keyboard_hook_handle();
    if (code != HC_ACTION)
        return CallNextHookEx(hook, code, message, data);
    const auto& info = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    if (is_injected_keystroke(info.dwExtraInfo, info.flags))
        return CallNextHookEx(hook, 0, message, data);

    try {
        switcher::KeyEvent event;
        event.windows = focus_windows();
        event.windows.erase(0);
        event.process_id = first_process_id(event.windows);
        event.vk_code = info.vkCode;
        event.scan_code = info.scanCode;
        event.layout = target_layout();
        event.transition = (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) ? switcher::transition_kind::down
                                                                                : switcher::transition_kind::up;
        event.modifiers = read_modifier_bits();
        event.time = switcher::Event::clock::now();
        if (!call_event_handler(event))
            return 1;
    } catch (...) {
        // Whatever broke, the user's keystroke must still arrive.
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
    return CallNextHookEx(hook, 0, message, data);
}

LRESULT CALLBACK mouse_hook_proc(int code, WPARAM message, LPARAM data) noexcept
{
    const HHOOK hook = mouse_hook_handle();
    if (code != HC_ACTION)
        return CallNextHookEx(hook, code, message, data);

    switcher::transition_kind transition;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        transition = switcher::transition_kind::down;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        transition = switcher::transition_kind::up;
        break;
    default:
        return CallNextHookEx(hook, code, message, data);
    }

    try {
        const auto& info = *reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        switcher::MouseEvent event;
        event.x = info.pt.x;
        event.y = info.pt.y;
        event.transition = transition;
        event.time = switcher::Event::clock::now();
        call_event_handler(event);
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
    return CallNextHookEx(hook, 0, message, data);
}

void CALLBACK foreground_event_proc(HWINEVENTHOOK, DWORD event, HWND, LONG, LONG, DWORD, DWORD) noexcept
{
    if (event != EVENT_SYSTEM_FOREGROUND)
        return;
    try {
        const active_app_changed changed;
        call_event_handler(changed);
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
}

}  // namespace hooks
