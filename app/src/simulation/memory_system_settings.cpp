#include "simulation/memory_system_settings.h"

namespace switcher {

std::wstring memory_system_settings::read_toggle_value(const std::wstring& name)
{
    const auto found = toggle_values_.find(name);
    return found == toggle_values_.end() ? L"1" : found->second;
}

void memory_system_settings::write_toggle_value(const std::wstring& name, const std::wstring& text)
{
    toggle_values_[name] = text;
    ++toggle_generation_;
}

bool memory_system_settings::set_sticky_keys(const sticky_keys& keys)
{
    sticky_keys_ = keys;
    return true;
}

}  // namespace switcher
