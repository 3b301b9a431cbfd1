#pragma once
// The desktop the program runs on: the foreground window and its process, the physical key
// state, SendInput, Sleep and the registry's switch hotkey settings.

#include "typing/desktop.h"

#include <memory>

namespace typing {

class win32_desktop final : public desktop {
public:
    win32_desktop();

    // Empty for processes the system will not open (protected ones, ones that just ended).
    std::wstring process_image_path(std::uint32_t process_id) override;
    std::uint32_t window_process(switcher::window_handle window) override;
    void window_title(switcher::window_handle window, std::wstring& out) override;
    void window_class(switcher::window_handle window, std::wstring& out) override;
    switcher::window_handle foreground_window() override;
    bool is_key_down(std::uint32_t vk) override;
    std::unique_ptr<sysutil::input_builder> new_input_builder() override;
    void sleep(std::chrono::milliseconds duration) override;
    switcher::system_settings& settings() override;
    // The focused control of the foreground thread is an edit control (the system's, a rich edit,
    // a framework's wrapper of one) with the password style, read on every call: "show password"
    // buttons take the style away. Nothing is sent to the control: asking a control through
    // accessibility whether it holds a password sends it messages (a hung application would hold
    // up the keyboard hook) and switches on the accessibility tree of browsers.
    bool focus_is_password_field() override;

private:
    std::shared_ptr<switcher::system_settings> settings_;
};

}  // namespace typing
