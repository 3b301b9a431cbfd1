#pragma once
// Raising the calling thread's last Win32 error (GetLastError) with the place where it happened.

#include "util/error.h"

namespace sysutil {

// Raises GetLastError() as its HRESULT. Read it at once after the failed call: anything in
// between (even closing a handle) may overwrite it.
[[noreturn]] void throw_last_error(const char* file, int line);

}  // namespace sysutil

#define SYSUTIL_THROW_LAST_ERROR() ::sysutil::throw_last_error(__FILE__, __LINE__)
#define SYSUTIL_THROW_LAST_ERROR_IF(condition)                                                     \
    do {                                                                                           \
        if (condition)                                                                             \
            ::sysutil::throw_last_error(__FILE__, __LINE__);                                       \
    } while (false)
