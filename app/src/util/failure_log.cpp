#include "util/failure_log.h"

#include "util/debug_output.h"

#include <fmt/format.h>

#include <exception>
#include <new>

namespace sysutil {

std::string format_failure(std::string_view what, hresult code, std::string_view file, int line)
{
    return fmt::format("[failure] {} (hr 0x{:08X}) at {}:{}\n", what, static_cast<std::uint32_t>(code), file, line);
}

void log_failure(std::string_view what, hresult code, const char* file, int line) noexcept
{
    try {
        debug_output(format_failure(what, code, file ? file : "?", line));
    } catch (...) {
        // No memory for the line: say at least that something failed.
        debug_output("[failure] (no memory to describe it)\n");
    }
}

void log_caught_exception(const char* file, int line) noexcept
{
    if (!std::current_exception()) {
        log_failure("no exception in flight", e_unexpected, file, line);
        return;
    }
    try {
        throw;
    } catch (const hresult_error& error) {
        log_failure(error.message().empty() ? std::string_view("error") : error.message(), error.code(),
                    error.file(), error.line());
    } catch (const std::bad_alloc&) {
        log_failure("out of memory", e_outofmemory, file, line);
    } catch (const std::exception& error) {
        log_failure(error.what(), e_fail, file, line);
    } catch (...) {
        log_failure("unknown exception", e_unexpected, file, line);
    }
}

}  // namespace sysutil
