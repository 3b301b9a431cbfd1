/*
 * Implements the shared window machinery. One window class has a procedure that finds the C++
 * object through the window's user data and passes each message to the derived on_message;
 * on_default paints the theme background, colours controls, rescales on DPI changes and
 * unregisters the window on destruction. create_window reads the theme, creates the window, takes
 * its DPI, builds fonts and calls layout; sizes are kept in device-independent pixels and
 * converted with scale. Non-topmost windows join a main-thread list that handle_dialog_navigation
 * consults. Fonts and the background brush belong to the object and are rebuilt on DPI or theme
 * changes.
 */
#include "ui/windows/ui_window.h"

#include "util/failure_log.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

namespace switcher {

namespace {

constexpr wchar_t ui_window_class[] = L"VelmoraUiWindow";

// The program's windows that take keyboard navigation; main thread only.
std::vector<HWND>& navigable_windows() {
    // A function-local static, so the list exists at first use; it holds root windows, added in
    // create_window and removed at WM_NCDESTROY or in the destructor.
    static std::vector<HWND> windows;
    return windows;
}

UINT window_dpi(HWND window) {
    using get_dpi_for_window_fn = UINT(WINAPI*)(HWND);
    // Looked up at run time so the program still starts where user32 lacks GetDpiForWindow; in
    // that case the screen's horizontal DPI is used, and 96 if that fails too.
    static const auto dpi_for_window = reinterpret_cast<get_dpi_for_window_fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (dpi_for_window != nullptr && window != nullptr) {
        const UINT dpi = dpi_for_window(window);
        if (dpi != 0) return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

bool apps_use_dark_theme() {
    DWORD light = 1;
    DWORD size = sizeof light;
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    // Only a readable DWORD of 0 means dark; a missing value or any read failure leaves the light
    // theme.
    return status == ERROR_SUCCESS && light == 0;
}

RECT work_area_of(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // Uses the monitor holding most of the window, or the primary one; if that query fails, it
    // uses the system's primary work area.
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return monitor.rcWork;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    // Two passes: the first asks for the length in UTF-16 units, the second fills a string of
    // exactly that length. A length of 0 or less, from a failed conversion, yields an empty
    // string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

bool handle_dialog_navigation(MSG& message) {
    if (message.hwnd == nullptr) return false;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    const auto& windows = navigable_windows();
    // Only the program's navigable windows go to IsDialogMessageW, which turns Tab, Enter, Esc and
    // arrows into focus moves and IDOK/IDCANCEL commands; a message it handled must not be
    // translated or dispatched again.
    if (std::find(windows.begin(), windows.end(), root) == windows.end()) return false;
    return IsDialogMessageW(root, &message) != FALSE;
}

ui_window::ui_window(const ui_config& config, const ui_strings& strings) : config_(config), strings_(strings) {}

ui_window::~ui_window() {
    if (window_ != nullptr) {
        // Clearing the user data first makes window_proc pass the messages sent during
        // DestroyWindow straight to DefWindowProcW, since the derived part of the object is
        // already gone in this destructor.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        auto& windows = navigable_windows();
        windows.erase(std::remove(windows.begin(), windows.end(), window_), windows.end());
        DestroyWindow(window_);
    }
    // Deleted only after DestroyWindow, once the child controls that were given the text font are
    // gone.
    for (HFONT font : {text_font_, bold_font_, title_font_})
        if (font != nullptr) DeleteObject(font);
    if (background_brush_ != nullptr) DeleteObject(background_brush_);
}

bool ui_window::create_window(const wchar_t* title, int width, int height, bool topmost) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = &ui_window::window_proc;
    window_class.hInstance = module;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = ui_window_class;
    // Every window calls this; the first registers the class, and ERROR_CLASS_ALREADY_EXISTS from
    // later calls is accepted.
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    width_dips_ = width;
    height_dips_ = height;
    // Read before creation, so the colours and brush exist for any paint or control-colour message
    // sent while the window is being created.
    read_theme();
    // Topmost windows never take activation and stay off the taskbar as tool windows; the others
    // are control parents, so dialog navigation reaches into their children.
    const DWORD extended = topmost ? WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE : WS_EX_CONTROLPARENT;
    const HWND created = CreateWindowExW(extended, ui_window_class, title, WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, 0, 0,
                                         width, height, nullptr, nullptr, module, this);
    // window_ was already set by window_proc at WM_NCCREATE, so the DPI is read from the new
    // window.
    if (created == nullptr) return false;
    dpi_ = window_dpi(window_);
    make_fonts();
    // The window was created at width x height raw pixels; once its DPI is known it is resized,
    // e.g. 420 x 220 dips at 144 DPI become MulDiv(420, 144, 96) = 630 x 330 pixels.
    SetWindowPos(window_, nullptr, 0, 0, scale(width_dips_), scale(height_dips_), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    layout();
    if (!topmost) navigable_windows().push_back(window_);
    return true;
}

HWND ui_window::add_control(const wchar_t* window_class, const std::string& text, DWORD style, int id) {
    // Created at a 10 x 10 placeholder size that layout's place calls replace; the id becomes the
    // control id seen in WM_COMMAND.
    const HWND control = CreateWindowExW(0, window_class, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 10,
                                         10, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                         GetModuleHandleW(nullptr), nullptr);
    if (control != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(text_font_), TRUE);
    return control;
}

void ui_window::place(HWND control, int x, int y, int width, int height) {
    // A null control, from a failed add_control, is skipped.
    if (control != nullptr) MoveWindow(control, scale(x), scale(y), scale(width), scale(height), TRUE);
}

void ui_window::raise() {
    if (!alive()) return;
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    BringWindowToTop(window_);
}

void ui_window::close() {
    if (alive()) DestroyWindow(window_);
}

void ui_window::make_fonts() {
    // The old fonts are deleted first, because this runs again on every DPI change.
    for (HFONT* font : {&text_font_, &bold_font_, &title_font_}) {
        if (*font != nullptr) DeleteObject(*font);
        *font = nullptr;
    }
    const auto font = [this](int points, int weight) {
        // Converts points to pixels: -MulDiv(10, 144, 72) = -20 at 144 DPI; the negative sign asks
        // GDI for a character height rather than a cell height.
        return CreateFontW(-MulDiv(points, static_cast<int>(dpi_), 72), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
    };
    text_font_ = font(10, FW_NORMAL);
    bold_font_ = font(10, FW_BOLD);
    title_font_ = font(16, FW_BOLD);
}

void ui_window::read_theme() {
    const bool dark = apps_use_dark_theme();
    background_ = dark ? RGB(32, 32, 32) : RGB(255, 255, 255);
    foreground_ = dark ? RGB(240, 240, 240) : RGB(0, 0, 0);
    // Replacing the brush recolours both the background fill and the controls after a theme
    // change.
    if (background_brush_ != nullptr) DeleteObject(background_brush_);
    background_brush_ = CreateSolidBrush(background_);
}

void ui_window::move_to_bottom_right() {
    RECT frame{};
    GetWindowRect(window_, &frame);
    const RECT area = work_area_of(window_);
    // The size comes from the current frame: a 630 x 330 window on a work area ending at (1920,
    // 1040) moves to (1290, 710).
    SetWindowPos(window_, nullptr, area.right - (frame.right - frame.left), area.bottom - (frame.bottom - frame.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ui_window::centre_on_work_area() {
    RECT frame{};
    GetWindowRect(window_, &frame);
    const RECT area = work_area_of(window_);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Halves the spare room: a width of 630 in a work area from 0 to 1920 gives left = (1920 -
    // 630) / 2 = 645.
    SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ui_window::open_link(const std::string& url) const {
    // The URL must pass is_configured_page against this window's config; any other URL opens
    // nothing.
    if (!is_configured_page(config_, url)) return;
    ShellExecuteW(nullptr, L"open", wide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CALLBACK ui_window::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        // WM_NCCREATE carries the object passed to CreateWindowExW; storing it in the user data
        // ties the window to that object from here on.
        auto* owner = static_cast<ui_window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        owner->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* self = reinterpret_cast<ui_window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages before WM_NCCREATE, and any after the destructor or WM_NCDESTROY has cleared the
    // user data, get default handling.
    if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    try {
        return self->on_message(message, wparam, lparam);
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT ui_window::on_message(UINT message, WPARAM wparam, LPARAM lparam) { return on_default(message, wparam, lparam); }

LRESULT ui_window::on_default(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(window_, &ps);
            RECT client{};
            GetClientRect(window_, &client);
            // The whole client area is filled with the theme brush here, which is why
            // WM_ERASEBKGND only claims to have erased it.
            FillRect(dc, &client, background_brush_);
            paint(dc);
            EndPaint(window_, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            // Returning nonzero marks the background as erased, so no separate erase flickers
            // before WM_PAINT fills it.
            return 1;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const HDC dc = reinterpret_cast<HDC>(wparam);
            // Static text and buttons draw in the theme colours on the theme brush instead of the
            // system defaults.
            SetTextColor(dc, foreground_);
            SetBkColor(dc, background_);
            return reinterpret_cast<LRESULT>(background_brush_);
        }
        case WM_DPICHANGED: {
            // HIWORD holds the new DPI, and lparam points to a suggested rectangle already sized
            // for it.
            dpi_ = HIWORD(wparam);
            make_fonts();
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            // Every child gets the rebuilt font, because make_fonts has just deleted the one they
            // held.
            for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
                SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(text_font_), TRUE);
            layout();
            InvalidateRect(window_, nullptr, TRUE);
            return 0;
        }
        case WM_SETTINGCHANGE:
            read_theme();
            InvalidateRect(window_, nullptr, TRUE);
            // break rather than return, so WM_SETTINGCHANGE still reaches DefWindowProcW.
            break;
        case WM_NCDESTROY: {
            // This is the window's last message. It leaves the navigation list and the object lets
            // go of the handle, so alive() turns false and the destructor will not destroy it
            // again.
            auto& windows = navigable_windows();
            windows.erase(std::remove(windows.begin(), windows.end(), window_), windows.end());
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            const HWND gone = window_;
            window_ = nullptr;
            return DefWindowProcW(gone, message, wparam, lparam);
        }
        default:
            break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace switcher
