#include "typing/windows/win32_desktop.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

constexpr wchar_t test_class[] = L"VelmoraDesktopTestWindow";

LRESULT CALLBACK plain_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(window, message, wparam, lparam);
}

// A top-level window of its own class with a title longer than the 255 characters read back.
class titled_window {
public:
    explicit titled_window(const std::wstring& title) {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = plain_window_proc;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = test_class;
        RegisterClassW(&window_class);
        window_ = CreateWindowExW(0, test_class, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetForegroundWindow(window_);
    }
    ~titled_window() {
        DestroyWindow(window_);
        UnregisterClassW(test_class, GetModuleHandleW(nullptr));
    }
    titled_window(const titled_window&) = delete;
    titled_window& operator=(const titled_window&) = delete;

    switcher::window_handle handle() const { return reinterpret_cast<switcher::window_handle>(window_); }

private:
    HWND window_ = nullptr;
};

TEST(Win32Desktop, ReadsTheForegroundWindowItsTextsAndItsProcess) {
    const std::wstring long_title = L"velmora desktop test " + std::wstring(300, L'x');
    titled_window window(long_title);
    typing::win32_desktop desktop;

    ASSERT_EQ(desktop.foreground_window(), window.handle());
    std::wstring text = L"left over from before";
    desktop.window_class(window.handle(), text);
    EXPECT_EQ(text, test_class);
    desktop.window_title(window.handle(), text);
    EXPECT_EQ(text, long_title.substr(0, 255));

    EXPECT_EQ(desktop.window_process(window.handle()), GetCurrentProcessId());
    wchar_t own_path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, own_path, MAX_PATH);
    EXPECT_EQ(CompareStringOrdinal(desktop.process_image_path(GetCurrentProcessId()).c_str(), -1, own_path, -1, TRUE),
              CSTR_EQUAL);

    // No window and no process: empty answers, no failure.
    desktop.window_title(0, text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(desktop.window_process(0), 0u);
    EXPECT_TRUE(desktop.process_image_path(0).empty());
}

}  // namespace
