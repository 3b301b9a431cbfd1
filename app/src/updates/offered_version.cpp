#include "updates/offered_version.h"

#include <cstdio>

namespace switcher {

std::string offered_version_text(std::uint32_t version_code) {
    const std::uint32_t code = version_code % 100'000'000u;
    char text[16];
    std::snprintf(text, sizeof text, "20%02u.%02u.%02u", code / 1'000'000u, code / 10'000u % 100u, code / 100u % 100u);
    return text;
}

}  // namespace switcher
