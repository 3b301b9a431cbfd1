#include "layouts/layout_service_system.h"

#include <thread>

namespace switcher {

libkeyboard::input_source_ptr layout_service_system::input_source_of(libkeyboard::hkl_t hkl) {
    return libkeyboard::get_input_source(hkl);
}

void layout_service_system::sleep_for(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

}  // namespace switcher
