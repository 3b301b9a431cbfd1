#pragma once
// velmora model info [FILE]: what a model holds.

#include <iosfwd>
#include <optional>
#include <string>

namespace velmora_tool {

extern const char* const model_info_usage;

struct model_info_options {
    std::optional<std::string> file;  // the embedded model without one
};


int run_model_info(const model_info_options& options, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
