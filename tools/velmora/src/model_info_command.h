#pragma once
// velmora model info [FILE]: what a model holds.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora_tool {

// `args` are the arguments after "model info".
int run_model_info(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
