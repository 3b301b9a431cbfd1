#include "desktop/windows/win_timers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include <windows.h>

namespace {

using std::chrono::milliseconds;

// Runs the thread's message loop until `done` or a generous deadline that only guards against a hang.
template <typename Done>
void pump_until(Done done) {
    const DWORD deadline = GetTickCount() + 5000;
    while (!done() && GetTickCount() < deadline) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(1);
    }
}

TEST(WinTimers, RetriesRunFromTheMessageLoopAndEnd) {
    std::vector<unsigned> attempts;
    sysutil::perform_after_retrying(sysutil::windows::process_timers(), milliseconds{10}, 2, [&attempts](unsigned left) {
        attempts.push_back(left);
        return true;
    });
    EXPECT_EQ(sysutil::windows::process_timers().pending(), 1u);
    pump_until([&] { return attempts.size() == 3; });
    EXPECT_EQ(attempts, (std::vector<unsigned>{2, 1, 0}));
    EXPECT_EQ(sysutil::windows::process_timers().pending(), 0u);
    // The timers were killed: nothing runs again.
    Sleep(50);
    pump_until([] { return true; });
    EXPECT_EQ(attempts.size(), 3u);
}

}  // namespace
