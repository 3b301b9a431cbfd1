#include "actions/timers.h"

#include "util/failure_log.h"

#include <windows.h>

namespace sysutil {

namespace {

// Thread timers: they fire from the message loop of the thread that set them, the main thread,
// where every action runs.
void CALLBACK timer_proc(HWND, UINT, UINT_PTR id, DWORD) noexcept
{
    // An exception must not unwind into the message loop's DispatchMessage.
    try {
        process_timers().fire(id);
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
}

class win_timer_backend final : public timer_backend {
public:
    timer_id schedule(std::chrono::milliseconds delay) override
    {
        const auto ms = delay.count() < 0 ? 0 : static_cast<UINT>(delay.count());
        return SetTimer(nullptr, 0, ms, timer_proc);
    }
    void cancel(timer_id id) override { KillTimer(nullptr, id); }
};

}  // namespace

std::shared_ptr<timer_backend> default_timer_backend() { return std::make_shared<win_timer_backend>(); }

}  // namespace sysutil
