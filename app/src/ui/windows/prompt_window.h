#pragma once
// A question that slides in at the bottom right of the work area: a title, a few lines of text and
// two buttons. The Single Shift offer and the update offer are prompts; what their buttons mean is
// their controllers' business, reached through the named calls "on_load", "on_accept" and
// "on_decline".

#include "ui/script_call.h"
#include "ui/windows/ui_window.h"

#include <functional>
#include <memory>
#include <string>

namespace switcher {

struct prompt_texts {
    std::string title;
    std::string body;
    std::string accept;
    std::string decline;
};

class prompt_window final : public ui_window, private script_view {
public:
    // `handle` answers the named calls (a controller's handle()); `on_accept_link`, when set, is
    // the page the accept button opens (the update offer's download page).
    using call_handler = std::function<call_result(std::string_view, const script_arguments&, script_view&)>;
    static std::unique_ptr<prompt_window> open(const ui_config& config, const ui_strings& strings, prompt_texts texts,
                                               call_handler handle, std::string accept_link = {});

private:
    prompt_window(const ui_config& config, const ui_strings& strings) : ui_window(config, strings) {}
    void call(std::string_view, const script_arguments&) override {}
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    void layout() override;
    void paint(HDC dc) override;

    prompt_texts texts_;
    call_handler handle_;
    std::string accept_link_;
    HWND body_ = nullptr;
    HWND accept_ = nullptr;
    HWND decline_ = nullptr;
};

}  // namespace switcher
