// What the shell and the session manager tell a running program, sent to the program's hidden
// main window so that end-to-end tests can play them:
//
//   shell_messages.exe end-session      WM_QUERYENDSESSION, then WM_ENDSESSION (log-off)
//   shell_messages.exe forget-icon      the notification area drops the program's icon, as when
//                                       Explorer ends
//   shell_messages.exe taskbar-created  the "TaskbarCreated" broadcast of a restarted Explorer
//   shell_messages.exe count-windows OUTPUT_FILE
//                                       writes how many of the program's visible windows (dashboard,
//                                       offers, notice) are open
//
// Exit code 0 when the message was delivered, 1 when there is no program window, 2 on bad usage.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <fstream>
#include <string>

namespace {

BOOL CALLBACK count_program_window(HWND window, LPARAM counter) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wcscmp(name, L"VelmoraUiWindow") == 0 && IsWindowVisible(window)) ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 2) return 2;
    const wchar_t* verb = arguments[1];

    if (std::wcscmp(verb, L"count-windows") == 0 && count == 3) {
        int windows = 0;
        EnumWindows(&count_program_window, reinterpret_cast<LPARAM>(&windows));
        std::ofstream out(arguments[2]);
        out << windows << "\n";
        return 0;
    }

    if (count != 2) return 2;
    const HWND program = FindWindowW(L"VelmoraSwitcherWindow", nullptr);
    if (program == nullptr) return 1;

    if (std::wcscmp(verb, L"end-session") == 0) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(program, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer);
        SendMessageTimeoutW(program, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer);
        return 0;
    }
    if (std::wcscmp(verb, L"forget-icon") == 0) {
        NOTIFYICONDATAW icon{};
        icon.cbSize = sizeof(icon);
        icon.hWnd = program;
        icon.uID = 132;
        return Shell_NotifyIconW(NIM_DELETE, &icon) ? 0 : 1;
    }
    if (std::wcscmp(verb, L"taskbar-created") == 0) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_NORMAL, 5000,
                            &answer);
        return 0;
    }
    return 2;
}
