/*
 * Converts the UTF-8 reason to UTF-16, shows it once in the debugger output and in a message box,
 * then ends the process with exit code 1.
 */
#include "lib/startup_failure_message.h"

#include <windows.h>

#include <string>

namespace switcher {

namespace {

std::wstring wide_text(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // An empty reason, or bytes that do not convert, give the fixed fallback text.
    if (length <= 0) return L"Failed to init classifier";
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

}  // namespace

void end_with_startup_failure(const std::string& reason) noexcept {
    try {
        const std::wstring text = wide_text(reason);
        OutputDebugStringW((L"Velmora Switcher: " + text + L"\n").c_str());
        MessageBoxW(nullptr, text.c_str(), L"Velmora Switcher could not be launched.", MB_OK | MB_ICONERROR);
    } catch (...) {
        MessageBoxW(nullptr, L"Failed to init classifier", L"Velmora Switcher could not be launched.",
                    MB_OK | MB_ICONERROR);
    }
    ExitProcess(1);
}

}  // namespace switcher
