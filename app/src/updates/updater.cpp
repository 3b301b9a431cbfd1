#include "updates/updater.h"

#include "network/core_network.h"
#include "prefs/prefs.h"
#include "util/thread_pool.h"
#include "updates/offered_version.h"

#include <stdexcept>
#include <utility>

namespace switcher {

Updater::network Updater::core_network() {
    return {[] { core_refresh_model(); },
            [](std::uint32_t running_code, const char* install_id) { return core_check_update(running_code, install_id); }};
}

Updater::Updater(std::string running_version, std::shared_ptr<Prefs> prefs, std::shared_ptr<ThreadPool> pool,
                 network calls)
    : running_version_(std::move(running_version)),
      prefs_(std::move(prefs)),
      pool_(std::move(pool)),
      network_(std::move(calls)) {}

void Updater::check_for_update(offer_callback callback) {
    std::string install_id = prefs_ ? prefs_->install_id() : std::string();
    std::uint32_t running_code = 0;
    try {
        running_code = version_code(running_version_);
    } catch (const std::exception&) {
        return;  // a version text that is no version: nothing to compare with
    }
    try {
        pool_->enqueue([self = shared_from_this(), install_id = std::move(install_id), running_code,
                        callback = std::move(callback)] { self->run(install_id, running_code, callback); });
    } catch (const std::runtime_error&) {
        // The pool is stopping with the program: the check would never be seen.
    }
}

void Updater::run(const std::string& install_id, std::uint32_t running_code, const offer_callback& callback) const {
    network_.refresh_model();
    const std::uint32_t newest = network_.check_update(running_code, install_id.c_str()) % 100'000'000u;
    if (newest > running_code) {
        callback(offered_version_text(newest));
    } else {
        callback(std::nullopt);
    }
}

}  // namespace switcher
