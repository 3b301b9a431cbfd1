#include "layouts/win_layout_service.h"

#include <cstdint>
#include <mutex>
#include <utility>

namespace switcher {

namespace {

// Forward steps from position `from` to position `to` in a cycle of `count` entries. Positions
// come from registry value names and may leave gaps or go negative; taking the remainder keeps the
// answer within one turn of the cycle instead of negative or huge.
int steps_forward(std::int64_t from, std::int64_t to, std::int64_t count) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<int>(((to - from) % count + count) % count);
}

}  // namespace

CWinLayoutService::CWinLayoutService(std::shared_ptr<layout_service_system> system) : system_(std::move(system)) {
    sort_order_ = system_->read_sort_order();
    layouts_ = read_layouts();
    wake_event_ = system_->make_change_watch();
    watcher_ = std::thread([this] { watch_layouts(); });
}

CWinLayoutService::~CWinLayoutService() {
    running_.store(false);
    wake_event_->signal();
    watcher_.join();
}

layout_list CWinLayoutService::layouts() const {
    std::shared_lock lock(lock_);
    return layouts_;
}

sort_order_map CWinLayoutService::sort_order() const {
    std::shared_lock lock(lock_);
    return sort_order_;
}

bool CWinLayoutService::copy_layouts_if_changed(layout_list& into) const {
    std::shared_lock lock(lock_);
    if (into == layouts_) {
        return false;
    }
    into = layouts_;
    return true;
}

bool CWinLayoutService::is_installed(libkeyboard::hkl_t hkl) const {
    std::shared_lock lock(lock_);
    for (const auto& source : layouts_) {
        if (source->hkl() == hkl) {
            return true;
        }
    }
    return false;
}

int CWinLayoutService::switch_distance(libkeyboard::hkl_t from, libkeyboard::hkl_t to) const {
    if (from == to) {
        return 0;
    }
    if (from == 0 || to == 0) {
        return 1;
    }
    // Languages are matched here, so two layouts of one language share a position.
    const sort_order_map order = sort_order();
    if (!order.empty()) {
        std::int64_t from_position = 0;
        std::int64_t to_position = 0;
        for (const auto& [key, position] : order) {
            const auto language = libkeyboard::language_id_of(language_from_sort_key(key));
            if (language == libkeyboard::language_id_of(from)) {
                from_position = position;
            }
            if (language == libkeyboard::language_id_of(to)) {
                to_position = position;
            }
        }
        return steps_forward(from_position, to_position, static_cast<std::int64_t>(order.size()));
    }
    const layout_list list = layouts();
    std::int64_t from_index = 0;
    std::int64_t to_index = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->hkl() == from) {
            from_index = static_cast<std::int64_t>(i);
        }
        if (list[i]->hkl() == to) {
            to_index = static_cast<std::int64_t>(i);
        }
    }
    return steps_forward(from_index, to_index, static_cast<std::int64_t>(list.size()));
}

void CWinLayoutService::refresh() {
    wake_event_->signal();
}

layout_list CWinLayoutService::read_layouts() {
    layout_list list;
    for (const auto hkl : system_->read_layout_list()) {
        if (auto source = system_->input_source_of(hkl)) {
            list.push_back(std::move(source));
        }
    }
    return list;
}

void CWinLayoutService::refresh_snapshots() {
    // Reading may load layout DLLs; none of it happens under the lock.
    sort_order_map order = system_->read_sort_order();
    system_->sleep_for(settle_delay);
    layout_list list = read_layouts();
    {
        std::unique_lock lock(lock_);
        sort_order_.swap(order);
        layouts_.swap(list);
    }
    // The previous snapshots are released here, outside the lock.
}

void CWinLayoutService::watch_layouts() {
    while (running_.load()) {
        wake_event_->wait(watch_period);
        // On the way out a re-read would only be thrown away, and at process exit it could reach
        // layout caches that are already gone.
        if (!running_.load()) {
            break;
        }
        try {
            refresh_snapshots();
        } catch (...) {
            // A failed re-read keeps the previous snapshots; the next change or the next period
            // tries again. Nothing may leave this thread.
        }
    }
}

}  // namespace switcher
