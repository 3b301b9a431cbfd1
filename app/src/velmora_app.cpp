#include "velmora_app.h"

#include <string>
#include <utility>

namespace switcher {

VelmoraApp::VelmoraApp(std::shared_ptr<system_settings> settings)
    : settings_(std::move(settings)), hotkey_guard_(*settings_) {}

VelmoraApp::~VelmoraApp() {
    try {
        stop();
        hotkey_guard_.restore();
        if (sticky_keys_restore_mark_.load() == 1) {
            write_back_sticky_keys();
        }
    } catch (...) {
        // Nothing may leave a destructor; there is no one left to tell.
    }
}

bool VelmoraApp::start() {
    if (started_.exchange(true)) {
        return true;
    }
    engaged_.exchange(true);

    std::u16string hotkey = settings_->read_toggle_value(u"Language Hotkey");
    if (hotkey.empty()) {
        hotkey = settings_->read_toggle_value(u"Hotkey");
    }
    // Without a system hotkey the program could not switch layouts at all: Left Alt + Shift
    // stands in for the run, in both values, whichever of them said "none".
    if (hotkey == u"3") {
        hotkey_guard_.arm(u"1");
    }

    disarm_sticky_keys_shortcut();

    // Never put back: a longer time-out only keeps Windows from dropping slow hooks.
    if (settings_->read_hooks_timeout().value_or(0) < minimum_hooks_timeout) {
        settings_->write_hooks_timeout(minimum_hooks_timeout);
    }

    // Rewriting engaged (only if nobody has claimed it meanwhile) publishes the saved settings to
    // whichever thread claims it later, the emergency restore included.
    bool still_engaged = true;
    engaged_.compare_exchange_strong(still_engaged, true);
    return true;
}

bool VelmoraApp::stop() {
    if (!started_.exchange(false)) {
        return true;
    }
    restore_engaged_settings();
    return true;
}

void VelmoraApp::restore_engaged_settings() {
    if (!engaged_.exchange(false)) {
        return;
    }
    if (sticky_keys_restore_mark_.load() == 1) {
        write_back_sticky_keys();
    }
    hotkey_guard_.restore();
}

void VelmoraApp::disarm_sticky_keys_shortcut() {
    // A write-back that failed last time means the system still holds our copy; reading it now
    // would save that copy in place of the user's own settings.
    if (sticky_keys_restore_mark_.load() == 1) {
        return;
    }
    // Without the user's settings there is nothing to put back later, so nothing is changed.
    const auto current = settings_->get_sticky_keys();
    if (!current) {
        return;
    }
    saved_sticky_keys_ = *current;
    if (saved_sticky_keys_.flags & sticky_keys_on) {
        return;
    }
    sticky_keys disarmed = saved_sticky_keys_;
    disarmed.flags &= ~(sticky_keys_hotkey_active | sticky_keys_confirm_hotkey);
    sticky_keys_restore_mark_.store(settings_->set_sticky_keys(disarmed) ? 1 : 0);
}

void VelmoraApp::write_back_sticky_keys() {
    sticky_keys_restore_mark_.store(settings_->set_sticky_keys(saved_sticky_keys_) ? 0 : 1);
}

}  // namespace switcher
