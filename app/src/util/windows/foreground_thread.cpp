#include "util/windows/foreground_thread.h"

#include <windows.h>

namespace sysutil {

std::uint32_t foreground_input_thread() noexcept
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
#ifndef _WIN64
    static_assert(sizeof(GUITHREADINFO) == 48);
#endif
    // On failure the record stays empty and the foreground window decides.
    if (GetGUIThreadInfo(0, &info)) {
        if (info.hwndFocus) {
            if (const DWORD thread = GetWindowThreadProcessId(info.hwndFocus, nullptr))
                return thread;
        }
        if (info.hwndActive) {
            if (const DWORD thread = GetWindowThreadProcessId(info.hwndActive, nullptr))
                return thread;
        }
    }
    const HWND foreground = GetForegroundWindow();
    return foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
}

}  // namespace sysutil
