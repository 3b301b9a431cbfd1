#pragma once
// How the Windows program ends when it cannot start at all (no usable built-in model): a windowed
// program has no standard error, so the reason is shown once in a message box and written to the
// debugger output, and the process ends with exit code 1.

#include <string>

namespace switcher {

[[noreturn]] void end_with_startup_failure(const std::string& reason) noexcept;

}  // namespace switcher
