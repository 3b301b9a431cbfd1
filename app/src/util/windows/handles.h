#pragma once
// Owners of the Win32 handles the program keeps, one per kind of handle and the function that
// closes it.

#include "util/unique_handle.h"

#include <windows.h>
#include <objbase.h>

namespace sysutil::windows {

namespace handle_deleters {
struct hook { void operator()(HHOOK h) const noexcept { UnhookWindowsHookEx(h); } };
struct win_event_hook { void operator()(HWINEVENTHOOK h) const noexcept { UnhookWinEvent(h); } };
struct window { void operator()(HWND h) const noexcept { DestroyWindow(h); } };
struct menu { void operator()(HMENU h) const noexcept { DestroyMenu(h); } };
struct icon { void operator()(HICON h) const noexcept { DestroyIcon(h); } };
struct registry_key { void operator()(HKEY h) const noexcept { RegCloseKey(h); } };
struct module { void operator()(HMODULE h) const noexcept { FreeLibrary(h); } };
struct kernel_handle { void operator()(HANDLE h) const noexcept { CloseHandle(h); } };
// CreateFileW and a few others say "no handle" with INVALID_HANDLE_VALUE instead of NULL.
struct file_handle {
    static HANDLE invalid() noexcept { return INVALID_HANDLE_VALUE; }
    void operator()(HANDLE h) const noexcept { CloseHandle(h); }
};
struct co_task_memory { void operator()(void* p) const noexcept { CoTaskMemFree(p); } };
}  // namespace handle_deleters

using unique_hook = unique_handle<HHOOK, handle_deleters::hook>;
using unique_win_event_hook = unique_handle<HWINEVENTHOOK, handle_deleters::win_event_hook>;
using unique_window = unique_handle<HWND, handle_deleters::window>;
using unique_menu = unique_handle<HMENU, handle_deleters::menu>;
using unique_icon = unique_handle<HICON, handle_deleters::icon>;
using unique_registry_key = unique_handle<HKEY, handle_deleters::registry_key>;
using unique_module = unique_handle<HMODULE, handle_deleters::module>;
using unique_kernel_handle = unique_handle<HANDLE, handle_deleters::kernel_handle>;
using unique_file_handle = unique_handle<HANDLE, handle_deleters::file_handle>;
// Text the system allocated with CoTaskMemAlloc (SHGetKnownFolderPath and friends).
using unique_co_task_string = unique_handle<wchar_t*, handle_deleters::co_task_memory>;

}  // namespace sysutil::windows
