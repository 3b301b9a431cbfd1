#pragma once
// The failure log: one line on the debugger output for every failure that a function swallows
// because it must not fail (a registry write that would only have been nice, a hook callback, a
// window procedure). Nothing is shown to the user.

#include "util/error.h"

#include <string>
#include <string_view>

namespace sysutil {

// The line written for a failure: "[failure] <what> (hr 0x80070005) at <file>:<line>\n".
std::string format_failure(std::string_view what, hresult code, std::string_view file, int line);

// Writes the failure line to the debugger output. Never throws.
void log_failure(std::string_view what, hresult code, const char* file, int line) noexcept;

// For the end of a catch (...) block: logs the exception in flight. An hresult_error is logged
// with its own code and the place where it was raised; other exceptions get E_OUTOFMEMORY
// (std::bad_alloc), E_FAIL (other std::exception) or E_UNEXPECTED, with the place where they
// were caught. Never throws.
void log_caught_exception(const char* file, int line) noexcept;

}  // namespace sysutil

#define SYSUTIL_LOG_CAUGHT_EXCEPTION() ::sysutil::log_caught_exception(__FILE__, __LINE__)
#define SYSUTIL_LOG_FAILURE(what, hr) ::sysutil::log_failure((what), (hr), __FILE__, __LINE__)
