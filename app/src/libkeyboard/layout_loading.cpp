#include "libkeyboard/layout_loading.h"

#include "libkeyboard/kbd_tables_decoder.h"
#include "libkeyboard/layout_error.h"
#include "util/text_conversion.h"

#include <fmt/format.h>

#include <vector>

namespace libkeyboard {

std::u16string default_layout_name(std::uint16_t language_id) {
    const std::string digits = fmt::format("{:08X}", language_id);
    return std::u16string(digits.begin(), digits.end());
}

namespace {

// When the layout cannot be activated, the name the system would read is the current layout's,
// and loading that DLL would give this layout another layout's map. So only a layout the system
// could name contributes its own file; the language's default layout is always a candidate.
std::vector<std::u16string> candidate_files(layout_system& system, hkl_t hkl) {
    std::vector<std::u16string> candidates;
    if (const auto klid = system.layout_name(hkl)) {
        if (auto file = system.layout_file(*klid)) candidates.push_back(std::move(*file));
    }
    if (auto file = system.layout_file(default_layout_name(language_id_of(hkl)))) {
        if (candidates.empty() || !system.same_file(candidates.front(), *file)) candidates.push_back(std::move(*file));
    }
    return candidates;
}

}  // namespace

loaded_layout load_layout(layout_system& system, hkl_t hkl, pointer_width width) {
    loaded_layout result;
    result.language = system.language_name(language_id_of(hkl));

    for (const auto& name : candidate_files(system, hkl)) {
        const std::string dll_name = sysutil::to_utf8(name);
        layout_dll_load load = system.load_layout_dll(name, width);
        std::uint32_t error = load.error;
        if (load.dll) {
            try {
                result.tables = std::make_unique<const layout_tables>(
                    decode_kbd_tables(load.dll->image, load.dll->kbd_tables, width));
                result.module = std::move(load.dll->module);
                system.debug_output(
                    fmt::format("[libkeyboard] hkl=0x{:X} lang='{}' loaded dll='{}'\n", hkl, result.language, dll_name));
                return result;
            } catch (const layout_error& e) {
                error = e.error_code();
            }
        }
        system.debug_output(fmt::format("[libkeyboard] hkl=0x{:X} lang='{}' could not load dll='{}' err={}; falling back\n",
                                        hkl, result.language, dll_name, error));
    }
    system.debug_output(
        fmt::format("[libkeyboard] hkl=0x{:X} lang='{}' DISABLED: no loadable layout DLL\n", hkl, result.language));
    return result;
}

}  // namespace libkeyboard
