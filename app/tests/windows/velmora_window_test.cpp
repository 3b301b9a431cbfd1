#include "windows/velmora_window.h"

#include <gtest/gtest.h>

namespace {

TEST(VelmoraWindow, IsHiddenAndWmCloseEndsTheMessageLoop) {
    switcher::VelmoraWindow window(nullptr, nullptr);
    ASSERT_TRUE(window.create(GetModuleHandleW(nullptr)));
    EXPECT_FALSE(IsWindowVisible(window.handle()));
    const HWND handle = window.handle();
    ASSERT_TRUE(PostMessageW(handle, WM_CLOSE, 0, 0));
    EXPECT_EQ(switcher::run_message_loop(), 0);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.handle(), nullptr);
}

TEST(VelmoraWindow, ConsoleInterruptClosesTheWindow) {
    switcher::VelmoraWindow window(nullptr, nullptr);
    ASSERT_TRUE(window.create(GetModuleHandleW(nullptr)));
    switcher::close_on_console_interrupt(window.handle());
    EXPECT_FALSE(switcher::handle_console_event(CTRL_LOGOFF_EVENT));
    EXPECT_TRUE(switcher::handle_console_event(CTRL_C_EVENT));
    EXPECT_EQ(switcher::run_message_loop(), 0);
    // Once the window is gone, a late interrupt has nothing to post to.
    EXPECT_FALSE(switcher::handle_console_event(CTRL_C_EVENT));
}

}  // namespace
