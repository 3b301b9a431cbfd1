#pragma once
// A layout system over a folder of layout DLL files: what tools and tests create input sources
// through, on any platform, instead of the registry and the loader.

#include "libkeyboard/layout_system.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace libkeyboard {

// Knows the layouts of our layout table (data/layouts/layouts.csv) that have a KLID, KLID ->
// "Layout File" (00000409 kbdus.dll, 00020409 kbdusx.dll, the variants such as 00010409
// kbddv.dll), and the language names of its standard layouts' languages (en, ru, de, el).
// "Loading" a DLL maps the file of that name in the folder and reads its descriptor; nothing
// runs. Activating a layout always succeeds and names it by klid_of, unless set_layout_name says
// otherwise.
//
// The set_* calls configure the system; make them before the system is installed or used (they
// are not synchronised with queries). Queries are safe from several threads at once, provided the
// debug-output sink is.
class directory_layout_system final : public layout_system {
public:
    // `folder` holds the DLL files, whose tables have pointers of `width` (bits32 or bits64);
    // runs_under_wow64 answers whether `width` is bits64.
    explicit directory_layout_system(std::filesystem::path folder, pointer_width width = pointer_width::bits32);

    // The "Layout File" of `klid`; nothing removes the KLID's key.
    void set_layout_file(const std::u16string& klid, std::optional<std::u16string> file);
    void set_language_name(std::uint16_t language_id, std::string name);
    // What activating `hkl` names it; nothing makes its activation fail.
    void set_layout_name(hkl_t hkl, std::optional<std::u16string> klid);
    // Where diagnostic lines go; by default nowhere.
    void set_debug_output(std::function<void(const std::string&)> sink);

    // The KLID of an HKL as this system sees it. The high word of an HKL names the layout:
    // 0 or equal to the language identifier (0x04090409): the language's default layout,
    // "%08X" of the language identifier; 0xFnnn (0xF0020409): layout variant nnn of the
    // language, "%04X%04X" of nnn and the language identifier ("00020409"; Windows maps the
    // variant through the registry's "Layout Id" values, which this system does not model);
    // anything else (0x04190409): another language's default layout, "%08X" of the high word.
    static std::u16string klid_of(hkl_t hkl);

    std::string language_name(std::uint16_t language_id) override;
    std::optional<std::u16string> layout_name(hkl_t hkl) override;
    std::optional<std::u16string> layout_file(const std::u16string& klid) override;
    bool same_file(const std::u16string& first, const std::u16string& second) override;
    layout_dll_load load_layout_dll(const std::u16string& name, pointer_width width) override;
    bool runs_under_wow64() override;
    void debug_output(const std::string& line) override;

private:
    std::filesystem::path folder_;
    pointer_width width_;
    std::map<std::u16string, std::u16string> layout_files_;
    std::map<std::uint16_t, std::string> language_names_;
    std::map<hkl_t, std::optional<std::u16string>> layout_names_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace libkeyboard
