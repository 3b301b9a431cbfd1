/*
 * Keeps toggle values, sticky keys and the hooks timeout in memory. Each toggle write bumps a
 * generation counter, so readers can cache what they derive until the next write.
 */
#include "simulation/memory_system_settings.h"

namespace switcher {

std::u16string memory_system_settings::read_toggle_value(const std::u16string& name)
{
    const auto found = toggle_values_.find(name);
    return found == toggle_values_.end() ? u"1" : found->second;
}

void memory_system_settings::write_toggle_value(const std::u16string& name, const std::u16string& text)
{
    toggle_values_[name] = text;
    // Counted even when the text is unchanged, so any write invalidates derived state.
    ++toggle_generation_;
}

bool memory_system_settings::set_sticky_keys(const sticky_keys& keys)
{
    sticky_keys_ = keys;
    return true;
}

}  // namespace switcher
