#pragma once
// What creating an input source asks of the system, behind an interface: the Win32 implementation
// lives in windows/, the directory implementation (directory_layout_system.h) serves tools and
// tests, and tests bring fakes of their own.

#include "libkeyboard/image_view.h"
#include "libkeyboard/input_source.h"
#include "libkeyboard/key_stroke.h"
#include "libkeyboard/pointer_width.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace libkeyboard {

// A layout DLL ready to be read.
struct layout_dll {
    // Keeps `image` readable (and on Windows the DLL loaded); the DLL is freed with the last owner.
    std::shared_ptr<const void> module;
    image_view image;
    std::uint64_t kbd_tables = 0;  // address of the DLL's KBDTABLES inside `image`; never 0
};

// Either a loaded DLL or the system error code that says why it did not load.
struct layout_dll_load {
    std::optional<layout_dll> dll;
    std::uint32_t error = 0;
};

// Implementations are called from whichever thread first asks for a layout, possibly from
// several threads at once for different layouts, so they must be safe for concurrent calls.
class layout_system {
public:
    virtual ~layout_system() = default;

    // ISO 639 name of a language identifier (UTF-8, e.g. "en"); empty when the system has none.
    virtual std::string language_name(std::uint16_t language_id) = 0;
    // The layout's KLID (8 hexadecimal digits) as the system names it once `hkl` is activated on
    // the calling thread; the previously active layout is activated again afterwards. Nothing
    // when the layout cannot be activated: the name read then would be another layout's.
    virtual std::optional<std::u16string> layout_name(hkl_t hkl) = 0;
    // The "Layout File" value of the KLID's layout key, trailing NULs dropped, not expanded;
    // nothing when the key or value is missing or not a NUL-terminated string.
    virtual std::optional<std::u16string> layout_file(const std::u16string& klid) = 0;
    // Whether two "Layout File" names are the same file.
    virtual bool same_file(const std::u16string& first, const std::u16string& second) = 0;
    // Loads a layout DLL by its "Layout File" name and finds its KBDTABLES (read with pointers of
    // `width`). On failure: the system error code, and nothing stays loaded.
    virtual layout_dll_load load_layout_dll(const std::u16string& name, pointer_width width) = 0;
    // Whether layout DLLs come with 64-bit pointers (a 32-bit process under WOW64).
    virtual bool runs_under_wow64() = 0;
    // One diagnostic line (ending in '\n') for the debugger output.
    virtual void debug_output(const std::string& line) = 0;
};

// Creates the input source of `hkl` through `system`: the reader for the system's pointer width,
// the layout's DLL found, loaded and decoded, with the "[libkeyboard] " diagnostic lines. A
// layout without a usable DLL gives a source that is not loaded. Does not consult the cache.
input_source_ptr create_input_source(layout_system& system, hkl_t hkl);

}  // namespace libkeyboard
