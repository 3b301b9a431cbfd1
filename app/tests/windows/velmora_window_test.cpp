#include "windows/velmora_window.h"

#include "actions/actions.h"
#include "prefs/prefs.h"
#include "resource_ids.h"
#include "support/scratch_folder.h"
#include "windows/gdiplus_session.h"
#include "windows/tray_picture.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(VelmoraWindow, IsHiddenAndWmCloseEndsTheMessageLoop) {
    switcher::VelmoraWindow window(nullptr, nullptr, nullptr);
    ASSERT_TRUE(window.create(GetModuleHandleW(nullptr)));
    EXPECT_FALSE(IsWindowVisible(window.handle()));
    const HWND handle = window.handle();
    ASSERT_TRUE(PostMessageW(handle, WM_CLOSE, 0, 0));
    EXPECT_EQ(switcher::run_message_loop(), 0);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.handle(), nullptr);
}

TEST(VelmoraWindow, ConsoleInterruptClosesTheWindow) {
    switcher::VelmoraWindow window(nullptr, nullptr, nullptr);
    ASSERT_TRUE(window.create(GetModuleHandleW(nullptr)));
    switcher::close_on_console_interrupt(window.handle());
    EXPECT_FALSE(switcher::handle_console_event(CTRL_LOGOFF_EVENT));
    EXPECT_TRUE(switcher::handle_console_event(CTRL_C_EVENT));
    EXPECT_EQ(switcher::run_message_loop(), 0);
    // Once the window is gone, a late interrupt has nothing to post to.
    EXPECT_FALSE(switcher::handle_console_event(CTRL_C_EVENT));
}

}  // namespace

namespace {

TEST(VelmoraWindow, TheTrayMenuToggleStoresTheFlagAndHandsAllThreeSettingsOn) {
    test_support::ScratchFolder folder;
    const auto prefs = std::make_shared<switcher::Prefs>(folder / "appconfig.json");
    prefs->set_singleshift_enabled(false);
    std::vector<switcher::ToggleSettingsAction> sent;
    switcher::VelmoraWindow window(prefs, nullptr, nullptr);
    window.set_action_sink([&sent](const switcher::Action* action) {
        if (const auto* settings = dynamic_cast<const switcher::ToggleSettingsAction*>(action)) sent.push_back(*settings);
    });
    ASSERT_TRUE(window.create(GetModuleHandleW(nullptr)));

    SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(VELMORA_COMMAND_TOGGLE_AUTO, 0), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].auto_switch, std::optional<bool>(false));
    EXPECT_EQ(sent[0].single_shift, std::optional<bool>(false));
    EXPECT_EQ(sent[0].ai, std::optional<bool>(true));
    EXPECT_FALSE(sent[0].notify);
    switcher::Prefs stored(folder / "appconfig.json");
    stored.load();
    EXPECT_FALSE(stored.auto_enabled()) << "the new flag is on disk";

    SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(VELMORA_COMMAND_TOGGLE_AUTO, 0), 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].auto_switch, std::optional<bool>(true));

    // Power and session messages are answered as the system expects; nothing is sent for them.
    EXPECT_EQ(SendMessageW(window.handle(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0), TRUE);
    EXPECT_EQ(SendMessageW(window.handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(sent.size(), 2u);

    // The exit item closes the window and so ends the loop.
    SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(VELMORA_COMMAND_EXIT, 0), 0);
    EXPECT_EQ(switcher::run_message_loop(), 0);
    EXPECT_EQ(window.handle(), nullptr);
}

TEST(VelmoraWindow, TheTrayPictureIsDrawnAtTheRequestedSize) {
    const switcher::gdiplus_session gdiplus;
    ASSERT_TRUE(gdiplus.started());
    for (const int size : {16, 20, 24, 32}) {
        const auto icon = switcher::draw_tray_picture(L"EN", true, size);
        ASSERT_TRUE(icon) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

}  // namespace
