/*
 * Builds a simulated desktop from a folder of layout DLLs. A directory layout system, optionally
 * given extra KLID-to-file registrations, feeds an input-source cache. Each requested HKL is
 * fetched from that cache and must have loaded. The desktop is then built over the collected list
 * and the cache. Language names become HKLs through the standard layout table, and layout() finds
 * a language among the installed list.
 */
#include "simulation/desktop_simulation.h"

#include "libkeyboard/directory_layout_system.h"
#include "libkeyboard/input_source_cache.h"
#include "libkeyboard/known_layouts.h"
#include "simulation/simulated_desktop.h"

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
    if (const libkeyboard::layout_row* row = libkeyboard::standard_layout(language))
        return row->hkl;
    throw std::invalid_argument("no standard layout for language " + std::string(language));
}

desktop_simulation::desktop_simulation(const std::filesystem::path& layout_folder,
                                       const std::vector<libkeyboard::hkl_t>& layouts,
                                       const std::vector<std::pair<std::u16string, std::u16string>>& more_layout_files)
{
    // The extra files must be registered before the system is moved into the cache; after the move
    // `system` holds nothing.
    auto system = std::make_shared<libkeyboard::directory_layout_system>(layout_folder);
    for (const auto& [klid, file] : more_layout_files)
        system->set_layout_file(klid, file);
    auto sources = std::make_shared<libkeyboard::input_source_cache>(std::move(system));
    for (const libkeyboard::hkl_t hkl : layouts) {
        libkeyboard::input_source_ptr source = sources->get(hkl);
        // A DLL the folder lacks fails the whole construction here instead of leaving a desktop
        // with a missing layout. The HKL appears in decimal, as std::to_string writes it.
        if (!source->is_loaded())
            throw std::runtime_error("layout DLL of " + std::to_string(hkl) + " not found in " + layout_folder.string());
        layouts_.push_back(std::move(source));
    }
    // The desktop gets the same ordered list, so its switch cycle and this object's layouts()
    // agree.
    desktop_ = std::make_unique<simulated_desktop>(layouts_, std::move(sources));
}

desktop_simulation::desktop_simulation(const std::filesystem::path& layout_folder,
                                       std::initializer_list<std::string_view> languages)
    : desktop_simulation(layout_folder, hkls_of(languages))
{
}

desktop_simulation::~desktop_simulation() = default;

virtual_clock& desktop_simulation::clock() noexcept { return desktop_->clock(); }

simulated_clipboard& desktop_simulation::clipboard() noexcept { return desktop_->clipboard(); }

libkeyboard::input_source_ptr desktop_simulation::layout(std::string_view language) const
{
    // The first layout of that language in system order wins when two installed layouts share a
    // language.
    for (const auto& source : layouts_) {
        if (source->language() == language)
            return source;
    }
    throw std::invalid_argument("no installed layout for language " + std::string(language));
}

}  // namespace switcher
