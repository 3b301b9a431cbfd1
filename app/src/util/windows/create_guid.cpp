#include "util/guid.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>

namespace sysutil {

std::optional<guid> create_guid() noexcept
{
    GUID system{};
    if (FAILED(CoCreateGuid(&system)))
        return std::nullopt;
    guid value;
    value.data1 = system.Data1;
    value.data2 = system.Data2;
    value.data3 = system.Data3;
    std::copy(std::begin(system.Data4), std::end(system.Data4), value.data4.begin());
    return value;
}

}  // namespace sysutil
