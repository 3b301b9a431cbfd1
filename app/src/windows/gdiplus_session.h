#pragma once
// GDI+ for the program's run: started before the first tray picture is drawn, shut down after the
// last. Version 1, no debug callback.

#include <windows.h>

namespace switcher {

class gdiplus_session {
public:
    gdiplus_session() noexcept;
    ~gdiplus_session();
    gdiplus_session(const gdiplus_session&) = delete;
    gdiplus_session& operator=(const gdiplus_session&) = delete;

    // False when GDI+ did not start: the tray then draws nothing, and everything else still runs.
    bool started() const noexcept { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};

}  // namespace switcher
