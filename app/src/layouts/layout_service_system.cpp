#include "layouts/layout_service_system.h"

#ifdef _WIN32
#include "layouts/windows/win32_layout_service_system.h"
#else
#include "layouts/wake_event.h"
#endif

#include <mutex>
#include <thread>
#include <utility>

namespace switcher {

libkeyboard::input_source_ptr layout_service_system::input_source_of(libkeyboard::hkl_t hkl) {
    return libkeyboard::get_input_source(hkl);
}

void layout_service_system::sleep_for(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

namespace {

#ifndef _WIN32
class event_only_watch final : public change_watch {
public:
    void wait(std::chrono::milliseconds timeout) override { event_.wait_for(timeout); }
    void signal() override { event_.signal(); }

private:
    wake_event event_;
};

class nothing_installed_system final : public layout_service_system {
public:
    sort_order_map read_sort_order() override { return {}; }
    std::vector<libkeyboard::hkl_t> read_layout_list() override { return {}; }
    std::unique_ptr<change_watch> make_change_watch() override { return std::make_unique<event_only_watch>(); }
};
#endif

struct default_system_slot {
    std::mutex mutex;
    std::shared_ptr<layout_service_system> system;
};

default_system_slot& default_slot() {
    static default_system_slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<layout_service_system> default_layout_service_system() {
    auto& slot = default_slot();
    std::lock_guard lock(slot.mutex);
    if (!slot.system) {
#ifdef _WIN32
        slot.system = sysutil::windows::make_layout_service_system();
#else
        slot.system = std::make_shared<nothing_installed_system>();
#endif
    }
    return slot.system;
}

void install_layout_service_system(std::shared_ptr<layout_service_system> system) {
    auto& slot = default_slot();
    std::lock_guard lock(slot.mutex);
    slot.system = std::move(system);
}

}  // namespace switcher
