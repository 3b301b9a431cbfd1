#pragma once
// The settings VelmoraApp changes, read and written on Windows: the layout-switch hotkey values,
// Sticky Keys through SystemParametersInfoW, and the low-level hook time-out in the registry.

#include "layouts/system_settings.h"

#include <memory>

namespace sysutil::windows {

std::shared_ptr<switcher::system_settings> make_system_settings();

}  // namespace sysutil::windows
