// The process-wide cache behind get_input_source and the system it creates sources through.
#include "libkeyboard/input_source.h"
#include "libkeyboard/layout_system.h"

#ifdef _WIN32
#include "libkeyboard/windows/win32_layout_system.h"
#endif

#include <mutex>
#include <unordered_map>

namespace libkeyboard {
namespace {

// Where no system is installed natively: it knows no layout file, so every source is disabled.
class no_layout_system final : public layout_system {
public:
    std::string language_name(std::uint16_t) override { return {}; }
    std::optional<std::wstring> layout_name(hkl_t) override { return std::nullopt; }
    std::optional<std::wstring> layout_file(const std::wstring&) override { return std::nullopt; }
    bool same_file(const std::wstring& first, const std::wstring& second) override { return first == second; }
    layout_dll_load load_layout_dll(const std::wstring&, pointer_width) override { return {}; }
    bool runs_under_wow64() override { return false; }
    void debug_output(const std::string&) override {}
};

// One slot per HKL. Creation loads a DLL and, on Windows, activates the layout briefly on the
// asking thread, so it runs outside the cache lock: a slow first request for one layout does not
// hold up requests for layouts already cached. The slot's once_flag makes concurrent first
// requests for the same layout wait for a single creation and share its source, so each layout is
// created, and its diagnostic lines written, once per process.
struct cache_slot {
    std::once_flag created;
    input_source_ptr source;
};

// The program reads the layouts Windows has installed; native tools and tests install a directory
// system or a fake of their own.
std::shared_ptr<layout_system> default_layout_system() {
#ifdef _WIN32
    return windows::make_win32_layout_system();
#else
    return std::make_shared<no_layout_system>();
#endif
}

struct source_cache {
    std::mutex lock;
    std::shared_ptr<layout_system> system = default_layout_system();
    std::unordered_map<hkl_t, std::shared_ptr<cache_slot>> slots;
};

// Never destroyed: the layout watcher thread may still ask for a source while the process exits.
source_cache& the_cache() {
    static auto* cache = new source_cache;
    return *cache;
}

}  // namespace

input_source_ptr get_input_source(hkl_t hkl) {
    auto& cache = the_cache();
    std::shared_ptr<cache_slot> slot;
    std::shared_ptr<layout_system> system;
    {
        const std::lock_guard guard(cache.lock);
        auto& entry = cache.slots[hkl];
        if (!entry) entry = std::make_shared<cache_slot>();
        slot = entry;
        system = cache.system;
    }
    std::call_once(slot->created, [&] { slot->source = create_input_source(*system, hkl); });
    return slot->source;
}

void install_layout_system(std::shared_ptr<layout_system> system) {
    auto& cache = the_cache();
    const std::lock_guard guard(cache.lock);
    cache.system = system ? std::move(system) : default_layout_system();
    cache.slots.clear();
}

}  // namespace libkeyboard
