#pragma once
// The debugger output: where the failure log and the program's diagnostic lines go. Nothing
// written here is shown to the user. On Windows the lines go to OutputDebugStringW; native builds
// write them to standard error. Tests put their own sink in place to see what was written.

#include <string_view>

namespace sysutil {

// Receives one piece of debugger output as UTF-8, usually a whole line ending in "\n". May be
// called from any thread at once, and must not throw.
using debug_output_sink = void (*)(std::string_view text) noexcept;

// Writes `text` (UTF-8) to the current sink. Never throws.
void debug_output(std::string_view text) noexcept;

// Makes `sink` the receiver of all further output and returns the previous one; nullptr puts the
// system's debugger output back.
debug_output_sink set_debug_output_sink(debug_output_sink sink) noexcept;

namespace detail {
// The system's own debugger output (util/windows or util/posix).
void write_system_debug_output(std::string_view text) noexcept;
}  // namespace detail

}  // namespace sysutil
