#include "util/error.h"

#include <fmt/format.h>

#include <utility>

namespace sysutil {
namespace {

std::string describe(hresult code, const char* file, int line, const std::string& message)
{
    const auto bits = static_cast<std::uint32_t>(code);
    if (message.empty())
        return fmt::format("hr 0x{:08X} at {}:{}", bits, file, line);
    return fmt::format("{} (hr 0x{:08X}) at {}:{}", message, bits, file, line);
}

}  // namespace

hresult_error::hresult_error(hresult code, const char* file, int line, std::string message)
    : std::runtime_error(describe(code, file ? file : "?", line, message)),
      code_(code),
      file_(file ? file : "?"),
      line_(line),
      message_(std::move(message))
{
}

void throw_hresult(hresult code, const char* file, int line, std::string message)
{
    throw hresult_error(code, file, line, std::move(message));
}

void throw_win32_error(std::uint32_t code, const char* file, int line, std::string message)
{
    throw hresult_error(code == 0 ? e_fail : hresult_from_win32(code), file, line, std::move(message));
}

}  // namespace sysutil
