#include "layouts/toggle_hotkey_guard.h"

namespace switcher {

toggle_hotkey_guard::~toggle_hotkey_guard() {
    try {
        restore();
    } catch (...) {
        // Nothing may leave a destructor; the writes themselves never report failures.
    }
}

void toggle_hotkey_guard::arm(const std::u16string& text) {
    if (restored_) {
        saved_hotkey_ = settings_->read_toggle_value(u"Hotkey");
        saved_language_hotkey_ = settings_->read_toggle_value(u"Language Hotkey");
    }
    settings_->write_toggle_value(u"Hotkey", text);
    settings_->write_toggle_value(u"Language Hotkey", text);
    restored_ = false;
}

void toggle_hotkey_guard::restore() {
    if (restored_) {
        return;
    }
    settings_->write_toggle_value(u"Hotkey", saved_hotkey_);
    settings_->write_toggle_value(u"Language Hotkey", saved_language_hotkey_);
    restored_ = true;
}

}  // namespace switcher
