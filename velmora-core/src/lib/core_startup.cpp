/*
 * Installs the compressed built-in model and turns a failure into a message; start_core writes
 * that message to standard error and aborts.
 */
#include "lib/core_startup.h"

#include "lib/model_install.h"

#include <cstdio>
#include <cstdlib>

namespace core {

std::optional<std::string> install_built_in_model(std::span<const std::uint8_t> built_in_model) noexcept {
    const auto failure = install_stored_model(built_in_model);
    if (!failure) return std::nullopt;
    try {
        // If describe throws, a fixed message is returned instead, so nothing escapes this
        // noexcept function.
        return describe(*failure);
    } catch (...) {
        return std::string("Failed to init classifier");
    }
}

void start_core(std::span<const std::uint8_t> built_in_model) noexcept {
    const auto failure = install_built_in_model(built_in_model);
    if (!failure) return;
    std::fputs(failure->c_str(), stderr);
    std::fputs("\n", stderr);
    // Flushed before abort, which does not flush stdio streams.
    std::fflush(stderr);
    std::abort();
}

}  // namespace core
