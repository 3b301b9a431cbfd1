#pragma once
// Why a layout DLL could not be read.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace libkeyboard {

// Windows error codes that describe our own failures to read a layout DLL, so that a failed
// candidate is logged the same way whether Windows or our own reader refused it.
inline constexpr std::uint32_t error_invalid_data = 13;       // ERROR_INVALID_DATA: damaged layout tables
inline constexpr std::uint32_t error_mod_not_found = 126;     // ERROR_MOD_NOT_FOUND
inline constexpr std::uint32_t error_proc_not_found = 127;    // ERROR_PROC_NOT_FOUND: no KbdLayerDescriptor
inline constexpr std::uint32_t error_bad_exe_format = 193;    // ERROR_BAD_EXE_FORMAT: not a usable PE image
inline constexpr std::uint32_t error_file_too_large = 223;    // ERROR_FILE_TOO_LARGE

// Raised while a layout DLL is mapped or its tables are decoded, never per keystroke. The message
// says what was wrong in words a person can act on; `error_code` is the Windows code we log.
class layout_error : public std::runtime_error {
public:
    layout_error(std::uint32_t error_code, const std::string& message)
        : std::runtime_error(message), error_code_(error_code) {}

    std::uint32_t error_code() const noexcept { return error_code_; }

private:
    std::uint32_t error_code_;
};

}  // namespace libkeyboard
