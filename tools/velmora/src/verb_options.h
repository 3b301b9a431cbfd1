#pragma once
// Reading "--name VALUE" options and plain arguments of a verb.

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora_tool {

struct verb_arguments {
    std::map<std::string, std::string> options;  // "--pair" -> "ru-en"
    std::vector<std::string> plain;

    std::optional<std::string> option(const std::string& name) const {
        const auto found = options.find(name);
        return found == options.end() ? std::nullopt : std::optional(found->second);
    }
};

// Every option takes a value; an option not in `known`, a missing value or an option given twice
// is reported on `err` and gives nullopt. "--" ends the options.
std::optional<verb_arguments> parse_verb_arguments(const std::vector<std::string>& args,
                                                   const std::set<std::string>& known, std::ostream& err);

}  // namespace velmora_tool
