#pragma once
// The program's failures travel as exceptions. A system failure carries the HRESULT (Win32 error
// codes folded into one) and where it was raised, so that the failure log can say what broke and
// where even after the error has crossed several frames. Nothing here needs <windows.h>; the
// last-error helpers live in util/windows/last_error.h.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace sysutil {

using hresult = std::int32_t;

inline constexpr hresult s_ok = 0;
inline constexpr hresult e_fail = static_cast<hresult>(0x80004005u);
inline constexpr hresult e_unexpected = static_cast<hresult>(0x8000FFFFu);
inline constexpr hresult e_outofmemory = static_cast<hresult>(0x8007000Eu);
inline constexpr hresult e_invalidarg = static_cast<hresult>(0x80070057u);

// A Win32 error code as an HRESULT: severity bit, facility 7 (FACILITY_WIN32), the code in the
// low 16 bits. 0 stays 0, and a value that already is a failure HRESULT passes through unchanged,
// as HRESULT_FROM_WIN32 does.
constexpr hresult hresult_from_win32(std::uint32_t code) noexcept
{
    if (static_cast<hresult>(code) <= 0)
        return static_cast<hresult>(code);
    return static_cast<hresult>((code & 0xFFFFu) | (7u << 16) | 0x80000000u);
}

class hresult_error : public std::runtime_error {
public:
    // `file` must outlive the error: pass __FILE__ (the raise macros do).
    hresult_error(hresult code, const char* file, int line, std::string message = {});

    hresult code() const noexcept { return code_; }
    const char* file() const noexcept { return file_; }
    int line() const noexcept { return line_; }
    // What the raiser said about the failure; may be empty.
    const std::string& message() const noexcept { return message_; }

private:
    hresult code_;
    const char* file_;
    int line_;
    std::string message_;
};

[[noreturn]] void throw_hresult(hresult code, const char* file, int line, std::string message = {});

// Raises the Win32 error `code` as its HRESULT. A code of 0 says nothing about what failed; it is
// raised as E_FAIL so that a failure is never reported as success.
[[noreturn]] void throw_win32_error(std::uint32_t code, const char* file, int line, std::string message = {});

}  // namespace sysutil

#define SYSUTIL_THROW_HR(hr) ::sysutil::throw_hresult((hr), __FILE__, __LINE__)
#define SYSUTIL_THROW_HR_MSG(hr, message) ::sysutil::throw_hresult((hr), __FILE__, __LINE__, (message))
#define SYSUTIL_THROW_WIN32(code) ::sysutil::throw_win32_error((code), __FILE__, __LINE__)

// For calls that return a Win32 error code (the registry functions): raises unless it is 0.
#define SYSUTIL_THROW_IF_WIN32_ERROR(expression)                                                   \
    do {                                                                                           \
        const auto sysutil_result_ = static_cast<std::uint32_t>(expression);                        \
        if (sysutil_result_ != 0)                                                                  \
            ::sysutil::throw_win32_error(sysutil_result_, __FILE__, __LINE__);                     \
    } while (false)

// For calls that return an HRESULT: raises when it is a failure (negative).
#define SYSUTIL_THROW_IF_FAILED(expression)                                                        \
    do {                                                                                           \
        const auto sysutil_result_ = static_cast<::sysutil::hresult>(expression);                   \
        if (sysutil_result_ < 0)                                                                   \
            ::sysutil::throw_hresult(sysutil_result_, __FILE__, __LINE__);                         \
    } while (false)
