#pragma once
// Start-up of the core with the model built into the program.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace core {

// Installs the built-in model from its stored (compressed) bytes. Empty on success; otherwise
// the reason, "Failed to parse model.kbm: ..." or "Failed to init classifier: ...", and nothing
// is installed. Never throws.
std::optional<std::string> install_built_in_model(std::span<const std::uint8_t> built_in_model) noexcept;

// install_built_in_model for a program that cannot work without it: on failure this writes the
// reason and a line end to standard error and ends the process with std::abort.
void start_core(std::span<const std::uint8_t> built_in_model) noexcept;

}  // namespace core
