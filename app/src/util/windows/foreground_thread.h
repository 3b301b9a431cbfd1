#pragma once

#include <cstdint>

namespace sysutil {

// The thread whose keyboard layout the user currently sees: the thread of the foreground thread's
// focus window, else of its active window, else of the foreground window; 0 when there is none.
std::uint32_t foreground_input_thread() noexcept;

}  // namespace sysutil
