#include "util/ansi_path.h"

#include <windows.h>

#include <climits>
#include <string>
#include <utility>

namespace sysutil {

std::filesystem::path path_from_ansi(std::string_view text)
{
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return std::filesystem::path(std::move(wide));
}

}  // namespace sysutil
