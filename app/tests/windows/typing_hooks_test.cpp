#include "windows/typing_hooks.h"

#include "actions/actions.h"
#include "hooks/event_handler.h"
#include "layouts/layout_classifier.h"
#include "prefs/prefs.h"
#include "support/scratch_folder.h"
#include "util/thread_pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <windows.h>

namespace {

class TypingHooks : public testing::Test {
protected:
    ~TypingHooks() override { pool_->stop(); }

    std::shared_ptr<switcher::LayoutClassifier> classifier() {
        return switcher::LayoutClassifier::create(folder_ / "UserRules", pool_);
    }

    test_support::ScratchFolder folder_;
    std::shared_ptr<switcher::ThreadPool> pool_ = std::make_shared<switcher::ThreadPool>(1);
    std::shared_ptr<switcher::Prefs> prefs_ = std::make_shared<switcher::Prefs>(folder_ / "appconfig.json");
};

TEST_F(TypingHooks, HandsTheStoredSettingsToTheTypingModelAndStoresMissingDefaults) {
    prefs_->set_auto_enabled(false);
    switcher::typing_hooks typing(classifier(), prefs_, nullptr);

    const auto& state = typing.pipeline().state();
    EXPECT_FALSE(state.settings.auto_enabled);
    EXPECT_TRUE(state.settings.singleshift_enabled);
    EXPECT_TRUE(state.settings.ai_enabled);
    // The first reads put the defaults of the missing entries into the document.
    EXPECT_EQ(prefs_->document()["singleshift"]["enabled"], true);
    EXPECT_EQ(prefs_->document()["ai"]["enabled"], true);

    // Hook callbacks reach this pipeline through the process-wide handler.
    switcher::ToggleSettingsAction turn_on;
    turn_on.auto_switch = true;
    turn_on.single_shift = false;
    EXPECT_TRUE(hooks::call_event_handler(turn_on));
    EXPECT_TRUE(state.settings.auto_enabled);
    EXPECT_FALSE(state.settings.singleshift_enabled);
}

TEST_F(TypingHooks, InstallsTheHooksAndTakesThemAllAwayAgain) {
    const HWND main_window = CreateWindowExW(0, L"STATIC", L"velmora typing hooks test", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                             100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(main_window, nullptr);
    std::shared_ptr<hooks::windows_hook> keyboard;
    std::shared_ptr<hooks::windows_hook> mouse;
    {
        switcher::typing_hooks typing(classifier(), prefs_, nullptr);
        typing.install(main_window, GetModuleHandleW(nullptr));
        keyboard = typing.keyboard_hook();
        mouse = typing.mouse_hook();

        ASSERT_TRUE(keyboard);
        EXPECT_NE(keyboard->handle(), nullptr);
        ASSERT_TRUE(mouse) << "no debugger is attached, so the mouse is hooked too";
        EXPECT_NE(mouse->handle(), nullptr);
        EXPECT_TRUE(typing.foreground_hook_installed());

        // The callbacks pass on through these, the restore action re-installs these.
        EXPECT_EQ(hooks::keyboard_hook(), keyboard);
        EXPECT_EQ(hooks::mouse_hook(), mouse);
        const auto& services = typing.pipeline().pipeline_services();
        EXPECT_EQ(services.keyboard_hook, keyboard);
        EXPECT_EQ(services.mouse_hook, mouse);
        EXPECT_EQ(services.main_window, reinterpret_cast<switcher::window_handle>(main_window));
    }
    EXPECT_EQ(keyboard->handle(), nullptr);
    EXPECT_EQ(mouse->handle(), nullptr);
    EXPECT_EQ(hooks::keyboard_hook(), nullptr);
    EXPECT_EQ(hooks::mouse_hook(), nullptr);
    // A callback still on its way finds no handler rather than a pipeline that is gone.
    EXPECT_THROW(hooks::call_event_handler(switcher::ToggleSettingsAction{}), std::bad_function_call);
    DestroyWindow(main_window);
}

}  // namespace
