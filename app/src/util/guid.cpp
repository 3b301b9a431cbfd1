#include "util/guid.h"

#include <fmt/format.h>

namespace sysutil {

std::string format_guid(const guid& value)
{
    const auto& d = value.data4;
    return fmt::format("{:08X}-{:04X}-{:04X}-{:02X}{:02X}-{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}", value.data1,
                       value.data2, value.data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

}  // namespace sysutil
