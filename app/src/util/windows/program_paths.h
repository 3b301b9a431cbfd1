#pragma once
// Where the settings live (the program's own path: util/executable_path.h).

#include <filesystem>

namespace sysutil {

// The user's roaming application-data folder. Raises hresult_error with the system's HRESULT.
std::filesystem::path roaming_app_data_path();

}  // namespace sysutil
