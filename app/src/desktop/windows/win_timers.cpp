#include "desktop/windows/win_timers.h"

#include "util/failure_log.h"

#include <memory>

#include <windows.h>

namespace sysutil::windows {

namespace {

void CALLBACK timer_proc(HWND, UINT, UINT_PTR id, DWORD) noexcept
{
    // An exception must not unwind into the message loop's DispatchMessage.
    try {
        process_timers().fire(id);
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
}

class thread_timer_backend final : public timer_backend {
public:
    timer_id schedule(std::chrono::milliseconds delay) override
    {
        const auto ms = delay.count() < 0 ? 0 : static_cast<UINT>(delay.count());
        return SetTimer(nullptr, 0, ms, timer_proc);
    }
    void cancel(timer_id id) override { KillTimer(nullptr, id); }
};

}  // namespace

timer_registry& process_timers()
{
    static timer_registry timers(std::make_shared<thread_timer_backend>());
    return timers;
}

}  // namespace sysutil::windows
