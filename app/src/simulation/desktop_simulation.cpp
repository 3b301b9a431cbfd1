#include "simulation/desktop_simulation.h"

#include "actions/clipboard.h"
#include "actions/timers.h"
#include "libkeyboard/directory_layout_system.h"
#include "libkeyboard/layout_system.h"
#include "simulation/fixed_layout_service.h"
#include "simulation/simulated_clipboard.h"
#include "simulation/simulated_desktop.h"
#include "simulation/virtual_clock.h"
#include "typing/desktop.h"

#include <stdexcept>
#include <string>

namespace switcher {

namespace {
std::vector<libkeyboard::hkl_t> hkls_of(std::initializer_list<std::string_view> languages)
{
    std::vector<libkeyboard::hkl_t> hkls;
    for (const std::string_view language : languages)
        hkls.push_back(standard_layout_hkl(language));
    return hkls;
}
}  // namespace

libkeyboard::hkl_t standard_layout_hkl(std::string_view language)
{
    if (language == "en")
        return 0x04090409;
    if (language == "ru")
        return 0x04190419;
    if (language == "de")
        return 0x04070407;
    if (language == "el")
        return 0x04080408;
    throw std::invalid_argument("no standard layout for language " + std::string(language));
}

desktop_simulation::desktop_simulation(const std::filesystem::path& layout_folder,
                                       const std::vector<libkeyboard::hkl_t>& layouts,
                                       const std::vector<std::pair<std::wstring, std::wstring>>& more_layout_files)
{
    // The layout system first: the sources below are created through it.
    auto system = std::make_shared<libkeyboard::directory_layout_system>(layout_folder);
    for (const auto& [klid, file] : more_layout_files)
        system->set_layout_file(klid, file);
    libkeyboard::install_layout_system(std::move(system));
    try {
        for (const libkeyboard::hkl_t hkl : layouts) {
            libkeyboard::input_source_ptr source = libkeyboard::get_input_source(hkl);
            if (!source->is_loaded())
                throw std::runtime_error("layout DLL of " + std::to_string(hkl) + " not found in " + layout_folder.string());
            layouts_.push_back(std::move(source));
        }
    } catch (...) {
        libkeyboard::install_layout_system(nullptr);
        throw;
    }
    clock_ = std::make_shared<virtual_clock>(sysutil::process_timers());
    clipboard_ = std::make_shared<simulated_clipboard>(clock_);
    desktop_ = std::make_shared<simulated_desktop>(layouts_, clock_, clipboard_);

    install_layout_service(std::make_shared<fixed_layout_service>(layouts_));
    sysutil::install_timer_backend(clock_);
    sysutil::install_clipboard(clipboard_);
    typing::install_desktop(desktop_);
}

desktop_simulation::desktop_simulation(const std::filesystem::path& layout_folder,
                                       std::initializer_list<std::string_view> languages)
    : desktop_simulation(layout_folder, hkls_of(languages))
{
}

desktop_simulation::~desktop_simulation()
{
    typing::install_desktop(typing::default_desktop());
    sysutil::install_clipboard(sysutil::default_clipboard());
    sysutil::install_timer_backend(sysutil::default_timer_backend());
    install_layout_service(nullptr);
    libkeyboard::install_layout_system(nullptr);
}

libkeyboard::input_source_ptr desktop_simulation::layout(std::string_view language) const
{
    for (const auto& source : layouts_) {
        if (source->language() == language)
            return source;
    }
    throw std::invalid_argument("no installed layout for language " + std::string(language));
}

}  // namespace switcher
