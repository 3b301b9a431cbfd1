#pragma once
// The settings card a left click on the tray icon opens: two toggles (automatic correction, Single
// Shift), help, the three gestures, the version (it opens the update page) and an about box with
// the licence and a contact link. Its logic is dashboard_controller; this is its Win32 view.

#include "ui/dashboard_controller.h"
#include "ui/windows/ui_window.h"

#include <memory>
#include <string>

namespace switcher {

class dashboard_window final : public ui_window, private script_view {
public:
    // Opens and shows the card, centred on the work area. Null when Windows refuses the window.
    static std::unique_ptr<dashboard_window> open(const ui_config& config, const ui_strings& strings,
                                                  dashboard_flags flags, dashboard_controller::action_callable on_action);

    void close() override;
    // The flag changed elsewhere (both Shift keys, the tray menu): the toggle follows.
    void reflect_autoswitch(bool enabled);

private:
    dashboard_window(const ui_config& config, const ui_strings& strings, dashboard_flags flags,
                     dashboard_controller::action_callable on_action);

    void call(std::string_view function, const script_arguments& arguments) override;
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    void layout() override;
    void paint(HDC dc) override;
    void on_command(int id, int code);
    void report(const char* name, const script_arguments& arguments);
    void show_about(bool shown);
    int height_dips() const noexcept;

    dashboard_controller controller_;
    HWND autoswitch_ = nullptr;
    HWND singleshift_ = nullptr;
    HWND help_ = nullptr;
    HWND close_ = nullptr;
    HWND instructions_[3] = {};
    HWND version_ = nullptr;
    HWND about_ = nullptr;
    HWND licence_text_ = nullptr;
    HWND licence_link_ = nullptr;
    HWND contact_ = nullptr;
    bool about_shown_ = false;
    std::string accent_ = "#ffd700";
    std::string flavor_;
    std::string update_url_, eula_url_, contact_url_, features_url_;
};

}  // namespace switcher
