#pragma once
// The layout system of the running Windows: the locale names, the keyboard layouts of the calling
// thread, the registry's "Keyboard Layouts" keys and the loader.

#include "libkeyboard/layout_system.h"

#include <memory>

namespace libkeyboard::windows {

// Answers from the system itself. A layout that cannot be activated (ActivateKeyboardLayout fails,
// as it does under Wine for every layout but the current one) has no name, so its creation falls
// back to the language's default layout instead of reading the current layout's DLL. Whether the
// process runs under WOW64 is asked once, when the system is made.
std::shared_ptr<layout_system> make_win32_layout_system();

}  // namespace libkeyboard::windows
