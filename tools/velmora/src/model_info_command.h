#pragma once
// velmora model info [FILE]: what a model holds.

#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace velmora_tool {

extern const char* const model_info_usage;

struct model_info_options {
    std::optional<std::string> file;  // the embedded model without one
};

// Adds the verb "info" to `model`, its command line read into `options`.
CLI::App& add_model_info_verb(CLI::App& model, model_info_options& options);

int run_model_info(const model_info_options& options, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
