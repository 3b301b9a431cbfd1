#pragma once
// The periodic update work: refresh the classification model, then ask the update service for
// the newest program version. Both talk to the network, so they run on a task-pool worker; the
// answer comes back through a callback on that worker.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace switcher {

class Prefs;
class ThreadPool;

class Updater : public std::enable_shared_from_this<Updater> {
public:
    // The offered version text ("2026.09.25") when the service knows a newer version, nothing
    // otherwise. Called on the worker thread.
    using offer_callback = std::function<void(std::optional<std::string>)>;

    // What the worker calls; the core's network entry points unless a test says otherwise.
    struct network {
        std::function<void()> refresh_model;
        std::function<std::uint32_t(std::uint32_t running_code, const char* install_id)> check_update;
    };
    static network core_network();

    Updater(std::string running_version, std::shared_ptr<Prefs> prefs, std::shared_ptr<ThreadPool> pool,
            network calls = core_network());

    // Main thread: reads the installation identifier (created and saved on first use) and the
    // running version code, queues one task and returns at once. A pool that was stopped takes no
    // task: the check is dropped. The updater must be owned by a shared_ptr (the task keeps it).
    void check_for_update(offer_callback callback);

    const std::string& running_version() const noexcept { return running_version_; }

private:
    void run(const std::string& install_id, std::uint32_t running_code, const offer_callback& callback) const;

    std::string running_version_;
    std::shared_ptr<Prefs> prefs_;
    std::shared_ptr<ThreadPool> pool_;
    network network_;
};

}  // namespace switcher
