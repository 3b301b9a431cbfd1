#include "libkeyboard/input_source_readers.h"

namespace libkeyboard {

input_source_win32::input_source_win32(layout_system& system, hkl_t hkl)
    : layout_input_source(hkl, load_layout(system, hkl, pointer_width::bits32)) {}

input_source_win32::input_source_win32(hkl_t hkl, loaded_layout layout)
    : layout_input_source(hkl, std::move(layout)) {}

input_source_win64::input_source_win64(layout_system& system, hkl_t hkl)
    : layout_input_source(hkl, load_layout(system, hkl, pointer_width::bits64)) {}

input_source_win64::input_source_win64(hkl_t hkl, loaded_layout layout)
    : layout_input_source(hkl, std::move(layout)) {}

input_source_ptr create_input_source(layout_system& system, hkl_t hkl) {
    if (system.runs_under_wow64()) return std::make_shared<const input_source_win64>(system, hkl);
    return std::make_shared<const input_source_win32>(system, hkl);
}

}  // namespace libkeyboard
