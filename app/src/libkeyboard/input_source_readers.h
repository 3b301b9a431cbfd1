#pragma once
// The two readers of layout DLLs: they differ only in the width of the pointers inside the tables.

#include "libkeyboard/layout_input_source.h"
#include "libkeyboard/layout_system.h"

namespace libkeyboard {

// Tables with 32-bit pointers: what a 32-bit process loads on 32-bit Windows.
class input_source_win32 final : public layout_input_source {
public:
    // Finds, loads and decodes the layout's DLL through `system` (see load_layout).
    input_source_win32(layout_system& system, hkl_t hkl);
    // A source over a layout already loaded and decoded with 32-bit pointers.
    input_source_win32(hkl_t hkl, loaded_layout layout);
};

// Tables with 64-bit pointers: what a 32-bit process loads under WOW64.
class input_source_win64 final : public layout_input_source {
public:
    input_source_win64(layout_system& system, hkl_t hkl);
    input_source_win64(hkl_t hkl, loaded_layout layout);
};

}  // namespace libkeyboard
