#pragma once
// velmora model build --recipe DIR -o FILE [--data DIR] [--layouts DIR]: builds the compressed
// model from a recipe.

#include <iosfwd>
#include <optional>
#include <string>

namespace velmora_tool {

extern const char* const model_build_usage;

struct model_build_options {
    std::string recipe;
    std::string output;
    std::string data;     // the default folder when empty
    std::optional<std::string> layouts;  // the default folder (layouts_folder) when not given
};


// Writes a summary to `out`, progress and errors to `err`.
int run_model_build(const model_build_options& options, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
