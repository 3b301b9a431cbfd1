#pragma once
// Start-up of the core with the model built into the program.

#include <cstdint>
#include <span>

namespace core {

// Installs the built-in model from its stored (compressed) bytes. A program without a usable
// model cannot do its work, so on failure this writes the core's message and a line end to
// standard error and ends the process with std::abort.
void start_core(std::span<const std::uint8_t> built_in_model) noexcept;

}  // namespace core
