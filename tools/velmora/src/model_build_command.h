#pragma once
// velmora model build --recipe DIR -o FILE [--data DIR] [--layouts DIR]: builds the compressed
// model from a recipe.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora_tool {

extern const char* const model_build_usage;

// `args` follow "model build". Writes a summary to `out`, progress and errors to `err`.
int run_model_build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
