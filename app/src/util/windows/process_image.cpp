#include "util/windows/process_image.h"

#include "util/windows/handles.h"
#include "util/windows/last_error.h"

#include <windows.h>

namespace sysutil {

std::wstring process_image_path(std::uint32_t pid)
{
    // Limited information is what the system grants even for elevated processes of this user.
    windows::unique_kernel_handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    SYSUTIL_THROW_LAST_ERROR_IF(!process);
    wchar_t buffer[MAX_PATH + 1];
    DWORD size = MAX_PATH;
    // The owner closes the handle while the error unwinds; the error code is read before that.
    SYSUTIL_THROW_LAST_ERROR_IF(!QueryFullProcessImageNameW(process.get(), 0, buffer, &size));
    return std::wstring(buffer, size);
}

}  // namespace sysutil
