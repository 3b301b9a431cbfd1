#include "windows/single_instance.h"

#include <windows.h>

namespace switcher {

namespace {

// The installer looks for this name too (INSTANCE_MUTEX in installer/velmora_switcher.nsi).
constexpr wchar_t instance_mutex_name[] = L"Velmora/{4EB489C6-6702-43ad-A859-C2BA9DB18B00}";
constexpr wchar_t running_marker_name[] = L"Velmora/{B929434E-35D6-4ACF-917B-6F51283B2B50}";

// Creates the named mutex and never closes it; true when it existed before.
bool create_lifetime_mutex(const wchar_t* name) noexcept {
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, name);
    const DWORD error = GetLastError();
    // Nobody waits on it: its name is what counts, so the ownership goes at once.
    if (mutex != nullptr) ReleaseMutex(mutex);
    return error == ERROR_ALREADY_EXISTS;
}

}  // namespace

bool another_instance_runs() noexcept { return create_lifetime_mutex(instance_mutex_name); }

void mark_running() noexcept { create_lifetime_mutex(running_marker_name); }

}  // namespace switcher
