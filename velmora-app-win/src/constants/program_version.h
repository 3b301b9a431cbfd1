#pragma once
// The running program's version as the network functions need it.

#include "constants/model_version.h"

#include <string>

namespace switcher::constants {

// constants::version_text read as a version; it always parses.
const ModelVersion& program_version();

// "Velmora Switcher 2026.09.24.1": what every request of the program sends as its User-Agent.
const std::string& user_agent();

}  // namespace switcher::constants
