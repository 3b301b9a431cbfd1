/*
 * Tests win32_desktop against real windows that the test process creates. It checks the foreground
 * window, its class, its title cut to 255 characters, its process id and image path, and the empty
 * answers for handle or process 0. It also checks the detection of a focused password edit, which
 * must follow the style when it changes. Each helper registers the shared private class and
 * unregisters it in its destructor, so helpers must not overlap in time.
 */
#include "desktop/windows/win32_desktop.h"
#include "util/windows/wide_text.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

// Both helpers register this class. RegisterClassW fails for a name that is already registered and
// its result is not checked, which is why each destructor unregisters it.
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
        // The window is visible, so it can take the foreground.
        window_ = CreateWindowExW(0, test_class, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Makes the window the one that foreground_window must report.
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
    sysutil::windows::win32_desktop desktop;

    ASSERT_EQ(desktop.foreground_window(), window.handle());
    // Starts non-empty, so the checks show that each call replaces the text rather than appending
    // to it.
    std::u16string text = u"left over from before";
    desktop.window_class(window.handle(), text);
    EXPECT_EQ(sysutil::as_wide(text), test_class);
    desktop.window_title(window.handle(), text);
    // Only the first 255 of the 321 title characters come back.
    EXPECT_EQ(sysutil::as_wide(text), long_title.substr(0, 255));

    EXPECT_EQ(desktop.window_process(window.handle()), GetCurrentProcessId());
    wchar_t own_path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, own_path, MAX_PATH);
    // TRUE makes the ordinal comparison ignore case, so paths that differ only in letter case
    // still match.
    EXPECT_EQ(CompareStringOrdinal(sysutil::as_wide(desktop.process_image_path(GetCurrentProcessId()).c_str()), -1, own_path, -1, TRUE),
              CSTR_EQUAL);

    // No window and no process: empty answers, no failure.
    desktop.window_title(0, text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(desktop.window_process(0), 0u);
    EXPECT_TRUE(desktop.process_image_path(0).empty());
}

// A top-level window holding one control of the given class and style, with the focus in it.
class window_with_control {
public:
    window_with_control(const wchar_t* control_class, DWORD control_style) {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = plain_window_proc;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = test_class;
        RegisterClassW(&window_class);
        window_ = CreateWindowExW(0, test_class, L"velmora password test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                  100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        // The control is a child of window_, so destroying window_ destroys it too.
        control_ = CreateWindowExW(0, control_class, L"", WS_CHILD | WS_VISIBLE | control_style, 0, 0, 200, 30, window_,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
        SetForegroundWindow(window_);
        // The focus must be in the control itself, since focus_is_password_field looks at the
        // focused window.
        SetFocus(control_);
    }
    ~window_with_control() {
        DestroyWindow(window_);
        UnregisterClassW(test_class, GetModuleHandleW(nullptr));
    }
    window_with_control(const window_with_control&) = delete;
    window_with_control& operator=(const window_with_control&) = delete;

    HWND control() const { return control_; }

private:
    HWND window_ = nullptr;
    HWND control_ = nullptr;
};

TEST(Win32Desktop, TellsAPasswordEditFromOtherControls) {
    struct Case {
        const wchar_t* control_class;
        DWORD style;
        bool password;
    };
    // The password style's bit is BS_LEFTTEXT for a button: only edit controls count it.
    const Case cases[] = {
        {L"EDIT", ES_PASSWORD | ES_AUTOHSCROLL, true},
        {L"EDIT", ES_AUTOHSCROLL, false},
        {L"BUTTON", BS_CHECKBOX | BS_LEFTTEXT, false},
    };
    // Each case gets a fresh window and a fresh desktop, with the focus checked first so a failure
    // points at the setup.
    for (const Case& c : cases) {
        window_with_control window(c.control_class, c.style);
        ASSERT_EQ(GetFocus(), window.control());
        sysutil::windows::win32_desktop desktop;
        EXPECT_EQ(desktop.focus_is_password_field(), c.password) << c.control_class << " style " << c.style;
    }

    // "Show password" takes the style away; the answer follows at once.
    window_with_control window(L"EDIT", ES_PASSWORD);
    sysutil::windows::win32_desktop desktop;
    ASSERT_TRUE(desktop.focus_is_password_field());
    SendMessageW(window.control(), EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_FALSE(desktop.focus_is_password_field());
}

}  // namespace
