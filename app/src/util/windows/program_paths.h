#pragma once
// Where the settings live and where the program itself lives.

#include <filesystem>

namespace sysutil {

// The user's roaming application-data folder. Raises hresult_error with the system's HRESULT.
std::filesystem::path roaming_app_data_path();

// Full path of the running executable. Raises hresult_error with the last error. A path longer
// than 260 characters comes back cut off, as the system returns it.
std::filesystem::path module_file_path();

}  // namespace sysutil
