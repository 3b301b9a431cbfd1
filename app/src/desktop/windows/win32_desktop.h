#pragma once
// The desktop the program runs on: the foreground window and its process, the physical key
// state, SendInput, Sleep, the thread timers, the system clipboard, the layouts Windows has
// installed (watched for changes) and the registry's switch hotkey settings.

#include "desktop/desktop.h"
#include "desktop/windows/win_clipboard.h"

#include <memory>

namespace sysutil::windows {

class win32_desktop final : public desktop {
public:
    // Reads the installed layouts and starts watching them; throws std::system_error when the
    // watcher thread cannot be started.
    win32_desktop();
    ~win32_desktop() override;

    // Empty for processes the system will not open (protected ones, ones that just ended).
    std::u16string process_image_path(std::uint32_t process_id) override;
    std::uint32_t window_process(switcher::window_handle window) override;
    void window_title(switcher::window_handle window, std::u16string& out) override;
    void window_class(switcher::window_handle window, std::u16string& out) override;
    switcher::window_handle foreground_window() override;
    bool is_key_down(std::uint32_t vk) override;
    std::unique_ptr<input_builder> new_input_builder() override;
    void sleep(std::chrono::milliseconds duration) override;
    switcher::system_settings& settings() override;
    // The focused control of the foreground thread is an edit control (the system's, a rich edit,
    // a framework's wrapper of one) with the password style, read on every call: "show password"
    // buttons take the style away. Nothing is sent to the control: asking a control through
    // accessibility whether it holds a password sends it messages (a hung application would hold
    // up the keyboard hook) and switches on the accessibility tree of browsers.
    bool focus_is_password_field() override;
    switcher::ILayoutService& layout_service() override { return *layout_service_; }
    // The process's sources of the layouts Windows has installed.
    libkeyboard::input_source_ptr input_source(libkeyboard::hkl_t hkl) override;
    timer_registry& timers() override;
    win_clipboard& clipboard() override { return clipboard_; }

private:
    std::shared_ptr<switcher::system_settings> settings_;
    std::unique_ptr<switcher::ILayoutService> layout_service_;
    win_clipboard clipboard_;
};

}  // namespace sysutil::windows
