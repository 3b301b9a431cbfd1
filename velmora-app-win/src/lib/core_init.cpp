// core_init: the core's start-up with the model compiled into the program. Kept out of the
// portable core so that the core's own tests install models of their own.
#include "constants/embedded_model.h"
#include "lib/core_api.h"
#include "lib/core_startup.h"

#if defined(_WIN32)
#include "lib/startup_failure_message.h"
#endif

extern "C" void core_init(void) {
#if defined(_WIN32)
    // The program has no console to write the reason to: the user sees it in a message box, a
    // debugger on its output, and the process ends.
    const auto failure = core::install_built_in_model(switcher::constants::embedded_model());
    if (failure) switcher::end_with_startup_failure(*failure);
#else
    core::start_core(switcher::constants::embedded_model());
#endif
}
