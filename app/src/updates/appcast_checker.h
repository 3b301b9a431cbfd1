#pragma once
// The program's update framework: it reads the appcast feed from the content server when a check
// is due, remembers per user when it last did and how often it should, and reports a newer
// program version so that the update offer can show it. It never downloads or runs an installer:
// the offer sends the user to the download page.

#include "constants/model_version.h"
#include "network/http_transport.h"

#include <atomic>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace switcher {

class ThreadPool;

// Path of the feed below the content server.
inline constexpr const char* appcast_path = "/files/update.windows.xml";

class appcast_checker : public std::enable_shared_from_this<appcast_checker> {
public:
    struct settings {
        std::shared_ptr<ThreadPool> pool;       // background checks run here
        std::filesystem::path state_file;       // "update-check.json" in the settings folder
        ModelVersion running_version;
        // Worker thread: the feed lists `offered` ("2026.10.01"), newer than the running version.
        std::function<void(std::string offered)> on_newer_version;
        net::http_transport* transport = nullptr;         // null: the program's shared client
        std::function<std::time_t()> now;                  // null: the system clock
    };

    // Reads the stored last-check time and interval (a missing or damaged file means never
    // checked, daily).
    explicit appcast_checker(settings host);

    void set_url(std::string url);
    void set_automatic(bool automatic);
    // Seconds between automatic checks; stored for the next runs. Values below one hour are
    // raised to one hour: the feed is not a thing to poll.
    void set_interval(int seconds);

    // With automatic checks on, queues a check when one is due.
    void start();
    // No callback after this returns; queued checks finish without effect.
    void stop();

    // Seconds since 1970 of the last check that got an answer; 0 for never.
    std::time_t last_check_time() const;
    int interval() const;
    // True when no check got an answer yet or the interval has passed since the last one.
    bool due() const;

    // Queues one check on the pool, due or not.
    void check_in_background();
    // The check itself, on the calling thread: fetch, read, record the time, report.
    void check_now();

    static constexpr int default_interval = 86'400;
    static constexpr int shortest_interval = 3'600;

private:
    void load_state();
    void save_state() const;
    std::time_t current_time() const;

    settings host_;
    mutable std::mutex lock_;
    std::string url_;
    bool automatic_ = false;
    int interval_ = default_interval;
    std::time_t last_check_ = 0;
    std::atomic<bool> stopped_{false};
};

}  // namespace switcher

// The framework's calls, on one process-wide checker that update_framework_attach provides. Each
// is harmless before attaching and after cleanup.
void update_framework_attach(std::shared_ptr<switcher::appcast_checker> checker);
void win_sparkle_set_appcast_url(const char* url);
void win_sparkle_set_automatic_check_for_updates(int state);
void win_sparkle_set_update_check_interval(int interval);
void win_sparkle_init();
std::time_t win_sparkle_get_last_check_time();
int win_sparkle_get_update_check_interval();
void win_sparkle_check_update_without_ui();
void win_sparkle_cleanup();
