#pragma once
// The per-user autostart entry ("Software\Microsoft\Windows\CurrentVersion\Run" value) of an
// executable: the value is named after the executable's file name and holds its quoted full path,
// or nothing while autostart is off. Turning autostart off keeps the value, with empty data.

#include <string>
#include <string_view>

namespace sysutil {

struct autostart_entry {
    std::u16string value_name;  // file name of the executable, extension included
    std::u16string data;        // "\"" + path + "\"" when enabled, empty when disabled
};

// The entry for `executable_path` (the part after the last "\" or "/" names the value).
autostart_entry make_autostart_entry(std::u16string_view executable_path, bool enable);

}  // namespace sysutil
