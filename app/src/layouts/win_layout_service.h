#pragma once
// The layout service: two snapshots (switching order, installed layouts) kept fresh by a watcher
// thread that wakes on registry changes, on refresh() and every five minutes.

#include "layouts/layout_service.h"
#include "layouts/layout_service_system.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <shared_mutex>
#include <thread>

namespace switcher {

class CWinLayoutService final : public ILayoutService {
public:
    // The longest the watcher sleeps without a change, so a key that cannot be watched is polled.
    static constexpr std::chrono::milliseconds watch_period{300'000};
    // Pause between reading the order and reading the layouts: the system rewrites both in a burst.
    static constexpr std::chrono::milliseconds settle_delay{200};

    // Reads both snapshots and starts the watcher; throws std::system_error when no thread can be
    // started.
    explicit CWinLayoutService(std::shared_ptr<layout_service_system> system);
    // Stops the watcher and waits for it; it finishes the read it is in but starts no new one.
    ~CWinLayoutService() override;
    CWinLayoutService(const CWinLayoutService&) = delete;
    CWinLayoutService& operator=(const CWinLayoutService&) = delete;

    layout_list layouts() const override;
    bool copy_layouts_if_changed(layout_list& into) const override;
    int switch_distance(libkeyboard::hkl_t from, libkeyboard::hkl_t to) const override;
    sort_order_map sort_order() const override;
    bool is_installed(libkeyboard::hkl_t hkl) const override;
    void refresh() override;

private:
    layout_list read_layouts();
    void refresh_snapshots();
    void watch_layouts();

    std::shared_ptr<layout_service_system> system_;
    sort_order_map sort_order_;
    layout_list layouts_;
    std::thread watcher_;
    mutable std::shared_mutex lock_;
    std::atomic<bool> running_{true};
    std::unique_ptr<change_watch> wake_event_;
};

}  // namespace switcher
