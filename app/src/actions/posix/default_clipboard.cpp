#include "actions/memory_clipboard.h"

namespace sysutil {

std::shared_ptr<clipboard> default_clipboard() { return std::make_shared<memory_clipboard>(); }

}  // namespace sysutil
