#include "util/windows/last_error.h"

#include <windows.h>

namespace sysutil {

void throw_last_error(const char* file, int line)
{
    throw_win32_error(GetLastError(), file, line);
}

}  // namespace sysutil
