// A stand-in for the application the user types into: one top-level window holding a
// multi-line edit control, or with "password" a password edit (ES_PASSWORD) as a user types a
// password into. Every change of the text is written, as UTF-8, to the file named on the command
// line (replaced whole, so a reader never sees half a text).
//
//   target_window.exe OUTPUT_FILE [TITLE [password]]
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

HWND edit = nullptr;
std::wstring output_path;
bool password = false;

void write_text() {
    const int length = GetWindowTextLengthW(edit);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(edit, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));

    std::string utf8;
    if (!text.empty()) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
        utf8.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    }
    const std::wstring temporary = output_path + L".tmp";
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    CloseHandle(file);
    MoveFileExW(temporary.c_str(), output_path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            // The owning process may read its own password edit, so the test sees its text too.
            edit = CreateWindowExW(0, L"EDIT", L"",
                                   WS_CHILD | WS_VISIBLE | (password ? ES_PASSWORD | ES_AUTOHSCROLL : ES_MULTILINE | ES_AUTOVSCROLL),
                                   0, 0, 600, password ? 30 : 300, window, nullptr, GetModuleHandleW(nullptr), nullptr);
            return edit != nullptr ? 0 : -1;
        case WM_SETFOCUS:
            SetFocus(edit);
            return 0;
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lparam) == edit && HIWORD(wparam) == EN_CHANGE) write_text();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) return 2;
    output_path = argv[1];
    const std::wstring title = argc > 2 ? argv[2] : L"Velmora Test Target";
    password = argc > 3 && std::wstring(argv[3]) == L"password";

    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = instance;
    window_class.lpszClassName = L"VelmoraTestTarget";
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassExW(&window_class);
    const HWND window = CreateWindowExW(0, L"VelmoraTestTarget", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                                        50, 640, 360, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    SetFocus(edit);
    write_text();  // an empty file says the window is up

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
