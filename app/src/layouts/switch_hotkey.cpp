#include "layouts/switch_hotkey.h"

namespace switcher {

std::u16string effective_switch_hotkey(system_settings& settings) {
    std::u16string text = settings.read_toggle_value(u"Language Hotkey");
    if (!text.empty()) {
        return text;
    }
    return settings.read_toggle_value(u"Hotkey");
}

key_chord switch_key_chord(system_settings& settings) {
    static const key_chord alt_shift{vk_lmenu, vk_lshift};
    static const key_chord ctrl_shift{vk_lshift, vk_lcontrol};
    static const key_chord grave_accent{vk_oem_3};

    const std::u16string hotkey = effective_switch_hotkey(settings);
    if (hotkey == u"2") {
        return ctrl_shift;
    }
    if (hotkey == u"3") {
        return {};
    }
    if (hotkey == u"4") {
        return grave_accent;
    }
    return alt_shift;
}

}  // namespace switcher
