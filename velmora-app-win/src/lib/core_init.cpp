// core_init: the core's start-up with the model compiled into the program. Kept out of the
// portable core so that the core's own tests install models of their own.
#include "constants/embedded_model.h"
#include "lib/core_api.h"
#include "lib/core_startup.h"

extern "C" void core_init(void) {
    core::start_core(switcher::constants::embedded_model());
}
