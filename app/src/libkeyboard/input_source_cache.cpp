#include "libkeyboard/input_source_cache.h"

#ifdef _WIN32
#include "libkeyboard/windows/win32_layout_system.h"
#endif

#include <utility>

namespace libkeyboard {
namespace {

// Where no layout DLL can be loaded natively: it knows no layout file, so every source is disabled.
class no_layout_system final : public layout_system {
public:
    std::string language_name(std::uint16_t) override { return {}; }
    std::optional<std::u16string> layout_name(hkl_t) override { return std::nullopt; }
    std::optional<std::u16string> layout_file(const std::u16string&) override { return std::nullopt; }
    bool same_file(const std::u16string& first, const std::u16string& second) override { return first == second; }
    layout_dll_load load_layout_dll(const std::u16string&, pointer_width) override { return {}; }
    bool runs_under_wow64() override { return false; }
    void debug_output(const std::string&) override {}
};

std::shared_ptr<layout_system> platform_layout_system() {
#ifdef _WIN32
    return windows::make_win32_layout_system();
#else
    return std::make_shared<no_layout_system>();
#endif
}

}  // namespace

// One slot per HKL. Creation loads a DLL and, on Windows, activates the layout briefly on the
// asking thread, so it runs outside the cache lock: a slow first request for one layout does not
// hold up requests for layouts already cached. The slot's once_flag makes concurrent first
// requests for the same layout wait for a single creation and share its source, so each layout is
// created, and its diagnostic lines written, once per cache.
struct input_source_cache::slot {
    std::once_flag created;
    input_source_ptr source;
};

input_source_cache::input_source_cache(std::shared_ptr<layout_system> system)
    : system_(system ? std::move(system) : platform_layout_system()) {}

input_source_ptr input_source_cache::get(hkl_t hkl) {
    std::shared_ptr<slot> entry;
    {
        const std::lock_guard guard(lock_);
        auto& found = slots_[hkl];
        if (!found) found = std::make_shared<slot>();
        entry = found;
    }
    std::call_once(entry->created, [&] { entry->source = create_input_source(*system_, hkl); });
    return entry->source;
}

input_source_ptr get_input_source(hkl_t hkl) {
    // Never destroyed: the layout watcher thread may still ask for a source while the process exits.
    static auto* cache = new input_source_cache;
    return cache->get(hkl);
}

}  // namespace libkeyboard
