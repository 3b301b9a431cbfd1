#pragma once
// Reading a layout DLL from its file, without loading it: for the directory system, the
// `velmora kbd` tool and tests, on any platform.

#include "libkeyboard/input_source.h"
#include "libkeyboard/layout_system.h"
#include "libkeyboard/pointer_width.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace libkeyboard {

inline constexpr std::uint64_t max_layout_file_size = 64u << 20;

// The address KbdLayerDescriptor returns, read from its code: a layout DLL's descriptor is
// `mov eax, imm32` (B8 followed by the absolute address of KBDTABLES), and in the 64-bit-pointer
// form EDX, the upper half, is 0. Anything else raises layout_error (error_bad_exe_format, "not a
// recognised layout DLL"); we never run a DLL's code natively.
std::uint64_t descriptor_tables_address(const image_view& image, std::uint64_t descriptor_va);

// Maps a layout DLL file's bytes and finds its KBDTABLES. Raises layout_error: error_bad_exe_format
// (not a PE image, or not a recognised layout DLL), error_proc_not_found (no KbdLayerDescriptor),
// error_invalid_data (the descriptor returns no tables), error_file_too_large.
layout_dll map_layout_dll(std::span<const std::byte> file);

// The same for a file on disk; error_mod_not_found when it cannot be read.
layout_dll map_layout_dll_file(const std::filesystem::path& path);

// A source over a mapped DLL, decoded with pointers of `width` (detect: see detect_pointer_width).
// Raises layout_error (error_invalid_data) when the tables are damaged.
input_source_ptr make_input_source(layout_dll dll, hkl_t hkl, std::string language,
                                   pointer_width width = pointer_width::detect);

// The input source of the DLL at `path`, e.g. for `velmora kbd dump FILE.dll`. Raises layout_error
// with a message that names the fault when the file is not a usable layout DLL.
input_source_ptr load_input_source_file(const std::filesystem::path& path, hkl_t hkl, std::string language,
                                        pointer_width width = pointer_width::detect);

}  // namespace libkeyboard
