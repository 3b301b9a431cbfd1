/*
 * Runs the update check. Settings arrive through setters under lock_. start schedules a check when
 * automatic checks are on and the interval has passed, and check_now, run on the thread pool,
 * fetches the feed, records the check time and reports a newer version as offered text. The last
 * check time and the interval persist in a small JSON state file, read in the constructor and
 * rewritten after each change. The C-style functions at the end reach one attached checker through
 * a mutex-guarded shared pointer.
 */
#include "updates/appcast_checker.h"

#include "util/thread_pool.h"
#include "updates/appcast.h"
#include "updates/offered_version.h"
#include "util/replace_file.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace switcher {

appcast_checker::appcast_checker(settings host) : host_(std::move(host)) {
    load_state();
}

void appcast_checker::set_url(std::string url) {
    const std::lock_guard<std::mutex> hold(lock_);
    url_ = std::move(url);
}

void appcast_checker::set_automatic(bool automatic) {
    const std::lock_guard<std::mutex> hold(lock_);
    automatic_ = automatic;
}

void appcast_checker::set_interval(int seconds) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // Values below shortest_interval, including zero and negatives, are raised to it; the new
        // value is saved at once.
        interval_ = seconds < shortest_interval ? shortest_interval : seconds;
    }
    save_state();
}

void appcast_checker::start() {
    bool automatic = false;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        automatic = automatic_;
    }
    // Nothing is scheduled here unless automatic checks are on and a check is due.
    if (automatic && due()) check_in_background();
}

void appcast_checker::stop() {
    // Queued or running checks test this flag and return before their next step.
    stopped_.store(true);
}

std::time_t appcast_checker::last_check_time() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return last_check_;
}

int appcast_checker::interval() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return interval_;
}

bool appcast_checker::due() const {
    const std::lock_guard<std::mutex> hold(lock_);
    // A time of 0 or less means never checked, so a check is due at once.
    return last_check_ <= 0 || current_time() >= last_check_ + interval_;
}

void appcast_checker::check_in_background() {
    if (stopped_.load() || !host_.pool) return;
    try {
        // The task holds its own shared owner, so the checker lives until the check ends even
        // after cleanup drops the attached pointer.
        host_.pool->enqueue([self = shared_from_this()] { self->check_now(); });
    } catch (const std::runtime_error&) {
        // The pool is stopping with the program.
    }
}

void appcast_checker::check_now() {
    if (stopped_.load()) return;
    net::http_request request;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        request.url = url_;
    }
    // The body is capped at the size newest_appcast_version accepts.
    request.body_limit = max_appcast_size;
    // An injected transport, when the settings carry one, replaces the shared client.
    net::http_transport& transport = host_.transport ? *host_.transport : net::shared_http_client();
    const net::http_outcome outcome = transport.get(request);
    // Only an answer counts as a check: after a failure the next tick tries again.
    if (!outcome.ok() || stopped_.load()) return;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // The time is stored before the feed is parsed, so a reachable feed with no newer or no
        // readable version still counts as a check.
        last_check_ = current_time();
    }
    save_state();
    const std::optional<ModelVersion> newest = newest_appcast_version(outcome.response.body);
    if (!newest || *newest <= host_.running_version || !host_.on_newer_version) return;
    // Packs the date and build as decimal digits YYMMDDBB: year 2024, month 5, day 17, build 3
    // give ((24*100+5)*100+17)*100+3 = 24051703. Only the last two digits of the year and of the
    // build are kept.
    const std::uint32_t code = ((newest->year % 100u * 100u + newest->month) * 100u + newest->day) * 100u +
                               newest->build % 100u;
    host_.on_newer_version(offered_version_text(code));
}

std::time_t appcast_checker::current_time() const {
    // An injected clock, when set, replaces the system time.
    return host_.now ? host_.now() : std::time(nullptr);
}

void appcast_checker::load_state() {
    if (host_.state_file.empty()) return;
    try {
        std::ifstream in(host_.state_file, std::ios::binary);
        if (!in) return;
        std::string text;
        // The file is two numbers; anything far longer is not ours.
        text.resize(4096);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        // Parsing without exceptions yields a discarded value on bad JSON; that value is not an
        // object, so loading stops.
        const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
        if (!state.is_object()) return;
        const std::lock_guard<std::mutex> hold(lock_);
        if (const auto last = state.find("last_check_time"); last != state.end() && last->is_number_integer()) {
            // A zero or negative time is stored as 0, meaning never checked.
            last_check_ = last->get<std::int64_t>() > 0 ? static_cast<std::time_t>(last->get<std::int64_t>()) : 0;
        }
        if (const auto every = state.find("check_interval"); every != state.end() && every->is_number_integer()) {
            const std::int64_t seconds = every->get<std::int64_t>();
            // An interval outside shortest_interval to 365 days (31,536,000 s) is ignored, and the
            // current one is kept.
            if (seconds >= shortest_interval && seconds <= 365 * 86'400) interval_ = static_cast<int>(seconds);
        }
    } catch (...) {
        // A damaged state file means "never checked": the next check is due at once.
    }
}

void appcast_checker::save_state() const {
    if (host_.state_file.empty()) return;
    try {
        nlohmann::json state = nlohmann::json::object();
        {
            const std::lock_guard<std::mutex> hold(lock_);
            state["last_check_time"] = static_cast<std::int64_t>(last_check_);
            state["check_interval"] = interval_;
        }
        // Write failures are swallowed; they leave the check itself unaffected.
        sysutil::replace_file_contents(host_.state_file, state.dump());
    } catch (...) {
    }
}

}  // namespace switcher

namespace {

std::mutex framework_lock;
std::shared_ptr<switcher::appcast_checker> framework;

std::shared_ptr<switcher::appcast_checker> attached() {
    const std::lock_guard<std::mutex> hold(framework_lock);
    // Returns a copy, so callers use the checker without holding framework_lock.
    return framework;
}

}  // namespace

void update_framework_attach(std::shared_ptr<switcher::appcast_checker> checker) {
    const std::lock_guard<std::mutex> hold(framework_lock);
    // Replaces any earlier checker; passing null detaches it.
    framework = std::move(checker);
}

void win_sparkle_set_appcast_url(const char* url) {
    if (const auto checker = attached(); checker && url != nullptr) checker->set_url(url);
}

void win_sparkle_set_automatic_check_for_updates(int state) {
    if (const auto checker = attached()) checker->set_automatic(state != 0);
}

void win_sparkle_set_update_check_interval(int interval) {
    if (const auto checker = attached()) checker->set_interval(interval);
}

void win_sparkle_init() {
    if (const auto checker = attached()) checker->start();
}

std::time_t win_sparkle_get_last_check_time() {
    const auto checker = attached();
    return checker ? checker->last_check_time() : 0;
}

int win_sparkle_get_update_check_interval() {
    const auto checker = attached();
    // Without an attached checker the default interval is reported, just as the last check time
    // reads 0.
    return checker ? checker->interval() : switcher::appcast_checker::default_interval;
}

void win_sparkle_check_update_without_ui() {
    if (const auto checker = attached()) checker->check_in_background();
}

void win_sparkle_cleanup() {
    std::shared_ptr<switcher::appcast_checker> checker;
    {
        const std::lock_guard<std::mutex> hold(framework_lock);
        // The pointer is taken out under the lock and stopped outside it; later calls find no
        // checker.
        checker.swap(framework);
    }
    if (checker) checker->stop();
}
