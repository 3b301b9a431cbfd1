#include "desktop/windows/win32_desktop.h"

#include "desktop/windows/win_input_builder.h"
#include "desktop/windows/win_timers.h"
#include "layouts/win_layout_service.h"
#include "layouts/windows/win32_layout_service_system.h"
#include "layouts/windows/win32_system_settings.h"
#include "util/windows/process_image.h"
#include "util/windows/wide_text.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include <windows.h>

namespace sysutil::windows {

namespace {

HWND as_hwnd(switcher::window_handle window) { return reinterpret_cast<HWND>(window); }

// Window texts are read into a fixed, zero-filled buffer: longer ones are cut, which is all the
// callers (matching class names and titles) need. Copying into the caller's string reuses its
// capacity, so a keystroke allocates nothing here.
constexpr int window_text_capacity = 256;

template <typename Reader>
void read_window_text(switcher::window_handle window, std::u16string& out, Reader&& read)
{
    out.clear();
    if (window == 0)
        return;
    wchar_t buffer[window_text_capacity] = {};
    const int length = read(as_hwnd(window), buffer, window_text_capacity);
    if (length > 0)
        out.assign(sysutil::as_utf16(buffer), static_cast<std::size_t>(std::min(length, window_text_capacity - 1)));
}

// Edit controls by class: the system's "Edit", the rich edits ("RichEdit20W", "RICHEDIT50W")
// and the frameworks' wrappers of them ("WindowsForms10.EDIT.app.0.1", "TEdit"). The password
// style bit means other things for other classes (a button's text on the left), so it counts
// only for these.
bool is_edit_class(HWND window)
{
    wchar_t name[window_text_capacity] = {};
    const int length = GetClassNameW(window, name, window_text_capacity);
    if (length <= 0)
        return false;
    for (int i = 0; i < length; ++i)
        name[i] = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(name[i])));
    return std::wstring_view(name, static_cast<std::size_t>(length)).find(L"edit") != std::wstring_view::npos;
}

}  // namespace

win32_desktop::win32_desktop()
    : settings_(make_system_settings()),
      layout_service_(std::make_unique<switcher::CWinLayoutService>(make_layout_service_system()))
{
}

win32_desktop::~win32_desktop() = default;

libkeyboard::input_source_ptr win32_desktop::input_source(libkeyboard::hkl_t hkl)
{
    return libkeyboard::get_input_source(hkl);
}

timer_registry& win32_desktop::timers() { return process_timers(); }

std::u16string win32_desktop::process_image_path(std::uint32_t process_id)
{
    if (process_id == 0)
        return {};
    try {
        return std::u16string(sysutil::as_utf16(sysutil::process_image_path(process_id)));
    } catch (...) {
        // Protected processes and ones that have just ended cannot be asked; they count as unknown.
        return {};
    }
}

std::uint32_t win32_desktop::window_process(switcher::window_handle window)
{
    if (window == 0)
        return 0;
    DWORD process_id = 0;
    GetWindowThreadProcessId(as_hwnd(window), &process_id);
    return process_id;
}

void win32_desktop::window_title(switcher::window_handle window, std::u16string& out)
{
    read_window_text(window, out, [](HWND hwnd, wchar_t* buffer, int capacity) { return GetWindowTextW(hwnd, buffer, capacity); });
}

void win32_desktop::window_class(switcher::window_handle window, std::u16string& out)
{
    read_window_text(window, out, [](HWND hwnd, wchar_t* buffer, int capacity) { return GetClassNameW(hwnd, buffer, capacity); });
}

switcher::window_handle win32_desktop::foreground_window()
{
    return reinterpret_cast<switcher::window_handle>(GetForegroundWindow());
}

bool win32_desktop::is_key_down(std::uint32_t vk)
{
    return (static_cast<unsigned short>(GetAsyncKeyState(static_cast<int>(vk))) & 0x8000u) != 0;
}

std::unique_ptr<sysutil::input_builder> win32_desktop::new_input_builder()
{
    // Room for a typical correction batch, so building it does not grow the vector key by key.
    return std::make_unique<sysutil::win_input_builder>(64);
}

void win32_desktop::sleep(std::chrono::milliseconds duration)
{
    if (duration.count() > 0)
        Sleep(static_cast<DWORD>(duration.count()));
}

switcher::system_settings& win32_desktop::settings() { return *settings_; }

bool win32_desktop::focus_is_password_field()
{
    const HWND foreground = GetForegroundWindow();
    if (foreground == nullptr)
        return false;
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) || info.hwndFocus == nullptr)
        return false;
    // Both reads come from the window's own record: nothing is sent to the control.
    const HWND focus = info.hwndFocus;
    return (static_cast<DWORD>(GetWindowLongW(focus, GWL_STYLE)) & ES_PASSWORD) != 0 && is_edit_class(focus);
}

}  // namespace sysutil::windows
