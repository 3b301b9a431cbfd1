// Outside bytes as the appcast feed: any XML or none. Reading must never crash or hang.
#include "updates/appcast.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)switcher::newest_appcast_version(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
