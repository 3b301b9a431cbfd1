/*
 * Builds the two-button prompt on top of ui_window. open creates the native window, and that
 * creation runs layout, which builds and places the body text and buttons. open then reports
 * "on_load" to the handler, docks the window at the bottom right and focuses the accept button. A
 * click or Esc reaches on_message as a button command: the handler hears "on_accept" or
 * "on_decline", the accept link opens if one is set, and the native window is destroyed while the
 * object lives on.
 */
#include "ui/windows/prompt_window.h"

#include <utility>

namespace switcher {

namespace {

constexpr int prompt_width = 420;
constexpr int prompt_height = 220;
enum control_id : int { id_accept = IDOK, id_decline = IDCANCEL };

}  // namespace

std::unique_ptr<prompt_window> prompt_window::open(const ui_config& config, const ui_strings& strings,
                                                   prompt_texts texts, call_handler handle, std::string accept_link) {
    std::unique_ptr<prompt_window> window(new prompt_window(config, strings));
    window->texts_ = std::move(texts);
    window->handle_ = std::move(handle);
    window->accept_link_ = std::move(accept_link);
    // Not topmost, so the prompt joins the keyboard-navigable windows and can take focus; if
    // creation fails, nothing is returned and the handler is never called.
    if (!window->create_window(wide(window->texts_.title).c_str(), prompt_width, prompt_height, false)) return nullptr;
    window->handle_("on_load", {}, *window);
    window->move_to_bottom_right();
    window->raise();
    SetFocus(window->accept_);
    return window;
}

void prompt_window::layout() {
    // layout runs once inside create_window and again after each DPI change; the controls are made
    // only on the first run.
    if (body_ == nullptr) {
        body_ = add_control(L"STATIC", texts_.body, SS_LEFT, 0);
        accept_ = add_control(L"BUTTON", texts_.accept, BS_DEFPUSHBUTTON | WS_TABSTOP, id_accept);
        decline_ = add_control(L"BUTTON", texts_.decline, BS_PUSHBUTTON | WS_TABSTOP, id_decline);
    }
    place(body_, 20, 48, prompt_width - 40, 110);
    // Buttons sit 48 dips above the bottom edge: at 220 dips tall that is y = 172, and they are 32
    // dips high.
    place(accept_, 20, prompt_height - 48, 180, 32);
    place(decline_, 212, prompt_height - 48, 188, 32);
}

void prompt_window::paint(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, foreground());
    // A 6-dip orange strip across the full width marks the top edge; the title is drawn below it
    // in the bold font.
    RECT edge{0, 0, scale(prompt_width), scale(6)};
    const HBRUSH orange = CreateSolidBrush(RGB(249, 154, 28));
    FillRect(dc, &edge, orange);
    DeleteObject(orange);
    const HGDIOBJ old = SelectObject(dc, bold_font());
    const std::wstring title = wide(texts_.title);
    TextOutW(dc, scale(20), scale(18), title.c_str(), static_cast<int>(title.size()));
    SelectObject(dc, old);
}

LRESULT prompt_window::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
        // Esc and closing count as declining, as the decline button does.
        const bool accepted = LOWORD(wparam) == id_accept;
        // Any clicked control id other than the accept id is reported as declining.
        handle_(accepted ? "on_accept" : "on_decline", {}, *this);
        if (accepted && !accept_link_.empty()) open_link(accept_link_);
        // Destroying the native window ends the prompt; the object stays until its owner drops it,
        // with alive() false.
        DestroyWindow(window_);
        return 0;
    }
    return on_default(message, wparam, lparam);
}

}  // namespace switcher
