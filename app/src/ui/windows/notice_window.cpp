/*
 * Shows a small notice of the automatic-switching state at the bottom right, without taking focus,
 * and destroys it after three seconds. open stores the state and creates the window. It then sets
 * the window's text, places and shows it, and starts the close timer. paint draws the same texts
 * with the state in bold and the keys on a second line.
 */
#include "ui/windows/notice_window.h"

#include <string>

namespace switcher {

namespace {

constexpr UINT_PTR close_timer = 1;
// 3000 ms; the timer's WM_TIMER destroys the window.
constexpr UINT close_after_ms = 3000;
constexpr int notice_width = 380;
constexpr int notice_height = 96;

}  // namespace

std::unique_ptr<notice_window> notice_window::open(const ui_config& config, const ui_strings& strings, bool enabled) {
    std::unique_ptr<notice_window> window(new notice_window(config, strings));
    window->enabled_ = enabled;
    if (!window->create_window(wide(strings.offer_title).c_str(), notice_width, notice_height, true)) return nullptr;
    // Its text is its name for a screen reader, which announces a window that appears.
    window->set_state(enabled);
    window->move_to_bottom_right();
    ShowWindow(window->handle(), SW_SHOWNOACTIVATE);
    SetTimer(window->handle(), close_timer, close_after_ms, nullptr);
    return window;
}

void notice_window::set_state(bool enabled) {
    enabled_ = enabled;
    const std::string text = std::string(strings_.notice_prefix) + (enabled ? strings_.notice_on : strings_.notice_off) +
                             strings_.notice_suffix + " " + strings_.notice_second_line;
    SetWindowTextW(window_, wide(text).c_str());
    InvalidateRect(window_, nullptr, TRUE);
}

void notice_window::paint(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, foreground());
    // An orange edge: the colour of the tray icon while correction is on.
    RECT edge{0, 0, scale(6), scale(notice_height)};
    const HBRUSH orange = CreateSolidBrush(RGB(249, 154, 28));
    FillRect(dc, &edge, orange);
    DeleteObject(orange);

    HGDIOBJ old = SelectObject(dc, bold_font());
    const std::wstring title = wide(strings_.offer_title);
    TextOutW(dc, scale(20), scale(12), title.c_str(), static_cast<int>(title.size()));

    // "Автопереключение " + bold state + " нажатием", then the keys on a line of their own.
    int x = scale(20);
    const int y = scale(40);
    const auto draw = [&](const std::string& part, HFONT font) {
        SelectObject(dc, font);
        const std::wstring text = wide(part);
        TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        x += size.cx;
    };
    draw(strings_.notice_prefix, text_font());
    draw(enabled_ ? strings_.notice_on : strings_.notice_off, bold_font());
    draw(strings_.notice_suffix, text_font());
    SelectObject(dc, text_font());
    const std::wstring keys = wide(strings_.notice_second_line);
    TextOutW(dc, scale(20), scale(62), keys.c_str(), static_cast<int>(keys.size()));
    SelectObject(dc, old);
}

LRESULT notice_window::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_TIMER && wparam == close_timer) {
        // The timer is killed before destroying so it fires only once.
        KillTimer(window_, close_timer);
        DestroyWindow(window_);
        return 0;
    }
    // A click does not activate the notice, so focus stays where it was.
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return on_default(message, wparam, lparam);
}

}  // namespace switcher
