#pragma once
// One icon in the notification area, owned by a window: added on the first show, modified on
// every later one, deleted on remove() or destruction. Clicks arrive at the owner as the
// registered "WM_TRAYICON" message in the classic form (wParam the icon's identifier, the low word
// of lParam the mouse message).

#include <windows.h>
#include <shellapi.h>

namespace sysutil::windows {

class tray_icon {
public:
    tray_icon(HWND owner, UINT id, const wchar_t* tip) noexcept;
    ~tray_icon();
    tray_icon(const tray_icon&) = delete;
    tray_icon& operator=(const tray_icon&) = delete;

    // The number of the "WM_TRAYICON" message.
    UINT message() const noexcept { return message_; }
    // The number of the shell's "TaskbarCreated" broadcast: after it, every icon is gone.
    UINT taskbar_created_message() const noexcept { return taskbar_created_; }
    UINT id() const noexcept { return record_.uID; }
    bool added() const noexcept { return added_; }

    // Shows `icon` (the shell copies it; the caller keeps its own). Adds the icon when it is not
    // in the area yet; true when it is there afterwards. A failed add is tried again next time.
    bool show(HICON icon) noexcept;
    // Deletes the icon if it was added; true when the shell took it away.
    bool remove() noexcept;
    // The shell forgot every icon (Explorer restarted): the next show() adds it anew.
    void forget() noexcept { added_ = false; }

private:
    NOTIFYICONDATAW record_{};
    UINT message_ = 0;
    UINT taskbar_created_ = 0;
    bool added_ = false;
};

}  // namespace sysutil::windows
