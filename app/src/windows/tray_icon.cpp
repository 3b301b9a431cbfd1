/*
 * Keeps one notification icon record: the constructor fills the fixed fields, show() adds or
 * modifies it, remove() deletes it, and added_ tracks whether the shell holds it.
 */
#include "windows/tray_icon.h"

#include <cwchar>

namespace sysutil::windows {

tray_icon::tray_icon(HWND owner, UINT id, const wchar_t* tip) noexcept
    : message_(RegisterWindowMessageW(L"WM_TRAYICON")), taskbar_created_(RegisterWindowMessageW(L"TaskbarCreated")) {
    record_.cbSize = sizeof(record_);
    record_.hWnd = owner;
    record_.uID = id;
    record_.uCallbackMessage = message_;
    // Copies at most the buffer size minus one, and the record starts zeroed, so a long tip is cut
    // but stays terminated.
    std::wcsncpy(record_.szTip, tip, sizeof(record_.szTip) / sizeof(record_.szTip[0]) - 1);
}

tray_icon::~tray_icon() { remove(); }

bool tray_icon::show(HICON icon) noexcept {
    record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record_.hIcon = icon;
    if (added_) {
        // A failed modify (the shell went away) changes nothing until the shell says it is back.
        Shell_NotifyIconW(NIM_MODIFY, &record_);
    } else {
        added_ = Shell_NotifyIconW(NIM_ADD, &record_) != FALSE;
    }
    record_.hIcon = nullptr;
    return added_;
}

bool tray_icon::remove() noexcept {
    if (!added_) return false;
    record_.uFlags = 0;
    // Cleared before the delete, so a failed delete is never retried and a later remove() or the
    // destructor does nothing.
    added_ = false;
    return Shell_NotifyIconW(NIM_DELETE, &record_) != FALSE;
}

}  // namespace sysutil::windows
