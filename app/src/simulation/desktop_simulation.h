#pragma once
// A simulated desktop whose layouts are the layout DLLs of a folder: what a native run needs to put
// the typing pipeline on one. Each simulation is independent of every other, so several can run
// side by side (one per thread).

#include "layouts/layout_service.h"
#include "libkeyboard/input_source.h"
#include "libkeyboard/key_stroke.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace switcher {

class simulated_clipboard;
class simulated_desktop;
class virtual_clock;

// The HKL of a language's standard layout in our layout table (libkeyboard/known_layouts.h):
// "en" kbdus.dll 0x04090409, "ru" kbdru.dll 0x04190419, "de" kbdgr.dll, "el" kbdhe.dll.
// Throws std::invalid_argument for a language the table gives no standard layout.
libkeyboard::hkl_t standard_layout_hkl(std::string_view language);

class desktop_simulation {
public:
    // `layout_folder` holds the layout DLLs (32-bit pointer form); `layouts` are the installed
    // layouts in the system's order. `more_layout_files` registers DLLs the directory layout system
    // does not know, as KLID and file name (test tables without a KLID of their own). Throws when a
    // layout cannot be read from the folder.
    desktop_simulation(const std::filesystem::path& layout_folder, const std::vector<libkeyboard::hkl_t>& layouts,
                       const std::vector<std::pair<std::u16string, std::u16string>>& more_layout_files = {});
    // The same with languages ("en", "ru", ...) naming the layouts.
    desktop_simulation(const std::filesystem::path& layout_folder, std::initializer_list<std::string_view> languages);
    ~desktop_simulation();
    desktop_simulation(const desktop_simulation&) = delete;
    desktop_simulation& operator=(const desktop_simulation&) = delete;

    simulated_desktop& desktop() noexcept { return *desktop_; }
    virtual_clock& clock() noexcept;
    simulated_clipboard& clipboard() noexcept;
    const layout_list& layouts() const noexcept { return layouts_; }
    // The installed layout of a language; throws std::invalid_argument when none is installed.
    libkeyboard::input_source_ptr layout(std::string_view language) const;

private:
    layout_list layouts_;
    std::unique_ptr<simulated_desktop> desktop_;
};

}  // namespace switcher
