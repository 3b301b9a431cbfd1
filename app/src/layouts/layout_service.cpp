#include "layouts/layout_service.h"

#include "layouts/layout_service_system.h"
#include "layouts/win_layout_service.h"

namespace switcher {

std::shared_ptr<ILayoutService> get_layout_service() {
    static const std::shared_ptr<ILayoutService> service =
        std::make_shared<CWinLayoutService>(default_layout_service_system());
    return service;
}

}  // namespace switcher
