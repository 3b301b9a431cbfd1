#include "typing/desktop.h"

#include <utility>

namespace typing {

namespace {
// Main thread only, like everything that reaches the desktop, so a plain pointer suffices.
std::shared_ptr<desktop>& installed_desktop()
{
    static std::shared_ptr<desktop> slot;
    return slot;
}
}  // namespace

desktop& current_desktop()
{
    auto& slot = installed_desktop();
    // Only the first call builds the default; every keystroke after that just dereferences.
    if (!slot)
        slot = default_desktop();
    return *slot;
}

void install_desktop(std::shared_ptr<desktop> replacement) { installed_desktop() = std::move(replacement); }

}  // namespace typing
