#pragma once
// The --model option of the verbs that ask the core: install the model of a file, or the one
// built into the program.

#include <iosfwd>
#include <optional>
#include <string>

namespace velmora_tool {

// Installs the model of `file` (stored or decoded form), or the embedded model without one.
// False after writing the reason to `err`.
bool install_model_option(const std::optional<std::string>& file, std::ostream& err);

}  // namespace velmora_tool
