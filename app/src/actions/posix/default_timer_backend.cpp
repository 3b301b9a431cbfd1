#include "actions/timers.h"

namespace sysutil {

namespace {
// Natively there is no message loop to run timers: refusing them is honest, and the simulated
// desktop installs its own clock.
class refusing_timer_backend final : public timer_backend {
public:
    timer_id schedule(std::chrono::milliseconds) override { return 0; }
    void cancel(timer_id) override {}
};
}  // namespace

std::shared_ptr<timer_backend> default_timer_backend() { return std::make_shared<refusing_timer_backend>(); }

}  // namespace sysutil
