#pragma once
// velmora fix: the text the program leaves when lines are typed with its corrections on.

#include <iosfwd>
#include <optional>
#include <string>

namespace velmora_tool {

extern const std::string fix_usage;

struct fix_options {
    std::string pair;
    std::optional<std::string> active;
    std::optional<std::string> model;
    std::optional<std::string> layouts;
};


int run_fix(const fix_options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
