#pragma once
// The layout service's view of Windows: the CTF sort order in the registry, the keyboard-layout
// list, and a change notification on the sort-order key.

#include "layouts/layout_service_system.h"

#include <memory>

namespace sysutil::windows {

// Reads HKCU "Software\Microsoft\CTF\SortOrder\Language": value names are decimal positions,
// data the language identifiers in hexadecimal. Empty when the key cannot be opened.
switcher::sort_order_map read_ctf_sort_order();

// The Windows system the Win32 desktop's layout service is built on.
std::shared_ptr<switcher::layout_service_system> make_layout_service_system();

}  // namespace sysutil::windows
