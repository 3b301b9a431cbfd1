#pragma once
// Finding, loading and decoding the DLL of one layout: the work an input source does once when
// it is created.

#include "libkeyboard/key_stroke.h"
#include "libkeyboard/layout_system.h"
#include "libkeyboard/layout_tables.h"
#include "libkeyboard/pointer_width.h"

#include <cstdint>
#include <memory>
#include <string>

namespace libkeyboard {

struct loaded_layout {
    std::string language;                         // ISO 639, UTF-8; empty when unknown
    std::shared_ptr<const void> module;           // the DLL, kept loaded for the source's life
    std::unique_ptr<const layout_tables> tables;  // null: no candidate DLL was usable
};

// The KLID of a language's default layout: its identifier as 8 upper-case hexadecimal digits.
std::u16string default_layout_name(std::uint16_t language_id);

// Candidates in order: the "Layout File" of the layout's own KLID (when the system can name it),
// then that of the language's default KLID unless it is the same file. The first candidate that
// loads and whose tables decode wins. Each failure, the success, and a layout left without tables
// are reported through system.debug_output as "[libkeyboard] " lines; tables that do not decode
// count as a failed candidate with err=13 (ERROR_INVALID_DATA).
loaded_layout load_layout(layout_system& system, hkl_t hkl, pointer_width width);

}  // namespace libkeyboard
