#include "util/autostart_entry.h"

namespace sysutil {

autostart_entry make_autostart_entry(std::wstring_view executable_path, bool enable)
{
    autostart_entry entry;
    const std::size_t slash = executable_path.find_last_of(L"\\/");
    entry.value_name = executable_path.substr(slash == std::wstring_view::npos ? 0 : slash + 1);
    if (enable) {
        // Quoted, so that a path with blanks is not split into a program and arguments.
        entry.data.reserve(executable_path.size() + 2);
        entry.data += L'"';
        entry.data += executable_path;
        entry.data += L'"';
    }
    return entry;
}

}  // namespace sysutil
