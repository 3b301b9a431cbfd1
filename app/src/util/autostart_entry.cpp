#include "util/autostart_entry.h"

namespace sysutil {

autostart_entry make_autostart_entry(std::u16string_view executable_path, bool enable)
{
    autostart_entry entry;
    const std::size_t slash = executable_path.find_last_of(u"\\/");
    entry.value_name = executable_path.substr(slash == std::u16string_view::npos ? 0 : slash + 1);
    if (enable) {
        // Quoted, so that a path with blanks is not split into a program and arguments.
        entry.data.reserve(executable_path.size() + 2);
        entry.data += u'"';
        entry.data += executable_path;
        entry.data += u'"';
    }
    return entry;
}

}  // namespace sysutil
