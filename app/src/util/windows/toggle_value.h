#pragma once
// The two values of HKCU "Keyboard Layout\Toggle" that hold the system's layout-switch hotkeys:
// "Hotkey" and "Language Hotkey" ("1" Left Alt + Shift, "2" Ctrl + Shift, "3" none, "4" grave
// accent).

#include <string>

namespace sysutil {

// The value's text without its terminator (REG_EXPAND_SZ expanded). "1", what the system assumes
// too, when the key or value is missing, holds another type or cannot be read. Never throws.
std::wstring read_toggle_value(const std::wstring& name) noexcept;

// Writes the text as REG_SZ (the key is created when absent) and, when that worked, announces the
// change with SPI_SETLANGTOGGLE so the system picks the new hotkey up. Failures are silent.
void write_toggle_value(const std::wstring& name, const std::wstring& text) noexcept;

}  // namespace sysutil
