#include "util/ansi_path.h"

#include <string>

namespace sysutil {

std::filesystem::path path_from_ansi(std::string_view text)
{
    return std::filesystem::path(std::string(text));
}

}  // namespace sysutil
