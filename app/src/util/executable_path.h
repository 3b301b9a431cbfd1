#pragma once
// Where the running program's own file is, on either side.

#include <filesystem>

namespace sysutil {

// Full path of the running executable, however long; empty when the system cannot say.
std::filesystem::path executable_path();

}  // namespace sysutil
