#include "util/debug_output.h"

#include <cstdio>

namespace sysutil::detail {

void write_system_debug_output(std::string_view text) noexcept
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace sysutil::detail
