#include "model_option.h"

#include "lib/core_api.h"
#include "lib/model_install.h"
#include "model_file.h"

#include <ostream>

namespace velmora_tool {

bool install_model_option(const std::optional<std::string>& file, std::ostream& err) {
    if (!file) {
        core_init();
        return true;
    }
    std::string error;
    const auto model = load_model_file(*file, error);
    if (!model) {
        err << "velmora: " << error << '\n';
        return false;
    }
    if (const auto failure = core::install_model(model->logos)) {
        err << "velmora: " << *file << ": " << core::describe(*failure) << '\n';
        return false;
    }
    return true;
}

}  // namespace velmora_tool
