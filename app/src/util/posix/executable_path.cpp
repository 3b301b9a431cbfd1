#include "util/executable_path.h"

#include <system_error>

namespace sysutil {

std::filesystem::path executable_path()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace sysutil
