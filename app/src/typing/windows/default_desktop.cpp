/*
 * On Windows the default desktop is a new win32_desktop.
 */
#include "typing/desktop.h"

#include "typing/windows/win32_desktop.h"

namespace typing {

std::shared_ptr<desktop> default_desktop() { return std::make_shared<win32_desktop>(); }

}  // namespace typing
