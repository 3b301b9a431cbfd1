#pragma once
// The base of the program's visible windows (dashboard, offers, notice): a borderless pop-up of
// standard controls, so that Tab, Space, Enter and Esc work and a screen reader finds a name and a
// role for every control. It scales to the DPI of its monitor (and again when moved to another),
// follows the system's light or dark app theme, and opens links only to the configured pages.
//
// Main thread only. The object outlives its native window; alive() tells whether that still exists.

#include "ui/ui_config.h"
#include "ui/ui_strings.h"

#include <string>

#include <windows.h>

namespace switcher {

class ui_window {
public:
    ui_window(const ui_window&) = delete;
    ui_window& operator=(const ui_window&) = delete;
    virtual ~ui_window();

    HWND handle() const noexcept { return window_; }
    bool alive() const noexcept { return window_ != nullptr && IsWindow(window_) != FALSE; }
    // Brings the window to the front and gives it the keyboard.
    void raise();
    // Closes the window (after its closing animation where it has one).
    virtual void close();

protected:
    ui_window(const ui_config& config, const ui_strings& strings);

    // Creates the native window: a pop-up of `width` x `height` device-independent pixels.
    // `topmost` keeps it above other windows; `activate` gives it the keyboard when shown.
    bool create_window(const wchar_t* title, int width, int height, bool topmost);
    // Child controls, positioned in device-independent pixels from the window's top left.
    HWND add_control(const wchar_t* window_class, const std::string& text, DWORD style, int id);
    void place(HWND control, int x, int y, int width, int height);

    // The message handler of the derived window; unhandled messages go to on_default.
    virtual LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT on_default(UINT message, WPARAM wparam, LPARAM lparam);
    // Builds the controls (once) and places them for the current DPI (again after a DPI change).
    virtual void layout() = 0;
    virtual void paint(HDC dc) = 0;

    int scale(int dips) const noexcept { return MulDiv(dips, static_cast<int>(dpi_), 96); }
    UINT dpi() const noexcept { return dpi_; }
    HFONT text_font() const noexcept { return text_font_; }
    HFONT bold_font() const noexcept { return bold_font_; }
    HFONT title_font() const noexcept { return title_font_; }
    COLORREF background() const noexcept { return background_; }
    COLORREF foreground() const noexcept { return foreground_; }
    // Moves the window so that its bottom-right corner meets the work area's.
    void move_to_bottom_right();
    void centre_on_work_area();
    // Opens `url` in the default browser when it is one of the configured pages; anything else is
    // ignored.
    void open_link(const std::string& url) const;

    const ui_config config_;
    const ui_strings& strings_;
    HWND window_ = nullptr;

private:
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void make_fonts();
    void read_theme();

    UINT dpi_ = 96;
    int width_dips_ = 0;
    int height_dips_ = 0;
    HFONT text_font_ = nullptr;
    HFONT bold_font_ = nullptr;
    HFONT title_font_ = nullptr;
    HBRUSH background_brush_ = nullptr;
    COLORREF background_ = RGB(255, 255, 255);
    COLORREF foreground_ = RGB(0, 0, 0);
};

// UTF-8 text of the string tables and the configuration as the system's wide text.
std::wstring wide(const std::string& utf8);

// Whether `message` for `window` is keyboard navigation inside one of the program's windows; if so
// it was handled. The message loop asks this before translating a message.
bool handle_dialog_navigation(MSG& message);

}  // namespace switcher
