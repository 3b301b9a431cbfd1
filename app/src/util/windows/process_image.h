#pragma once

#include <cstdint>
#include <string>

namespace sysutil {

// Full Win32 path of the executable of process `pid`. Raises hresult_error with the last error for
// processes that cannot be opened (protected ones, ones that have just ended, a bogus id): callers
// inside a hook callback must catch it.
std::wstring process_image_path(std::uint32_t pid);

}  // namespace sysutil
