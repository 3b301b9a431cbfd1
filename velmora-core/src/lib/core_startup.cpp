#include "lib/core_startup.h"

#include "lib/model_install.h"

#include <cstdio>
#include <cstdlib>

namespace core {

void start_core(std::span<const std::uint8_t> built_in_model) noexcept {
    const auto failure = install_stored_model(built_in_model);
    if (!failure) return;
    try {
        const std::string message = describe(*failure) + "\n";
        std::fputs(message.c_str(), stderr);
    } catch (...) {
        std::fputs("Failed to init classifier\n", stderr);
    }
    std::fflush(stderr);
    std::abort();
}

}  // namespace core
