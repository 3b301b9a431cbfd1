#include "layouts/layout_service.h"

#include "layouts/layout_service_system.h"
#include "layouts/win_layout_service.h"

#include <mutex>

namespace switcher {

namespace {

std::mutex installed_lock;
std::shared_ptr<ILayoutService> installed_service;

std::shared_ptr<ILayoutService> built_service() {
    static const std::shared_ptr<ILayoutService> service =
        std::make_shared<CWinLayoutService>(default_layout_service_system());
    return service;
}

}  // namespace

std::shared_ptr<ILayoutService> get_layout_service() {
    {
        std::lock_guard lock(installed_lock);
        if (installed_service) {
            return installed_service;
        }
    }
    return built_service();
}

void install_layout_service(std::shared_ptr<ILayoutService> service) {
    std::lock_guard lock(installed_lock);
    installed_service = std::move(service);
}

}  // namespace switcher
