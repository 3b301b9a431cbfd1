#include "verb_options.h"

#include <ostream>

namespace velmora_tool {

std::optional<verb_arguments> parse_verb_arguments(const std::vector<std::string>& args,
                                                   const std::set<std::string>& known, std::ostream& err) {
    verb_arguments parsed;
    bool only_plain = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!only_plain && arg == "--") {
            only_plain = true;
        } else if (only_plain || arg.size() < 3 || !arg.starts_with("--")) {
            parsed.plain.push_back(arg);
        } else if (!known.contains(arg)) {
            err << "velmora: unknown option '" << arg << "'\n";
            return std::nullopt;
        } else if (i + 1 == args.size()) {
            err << "velmora: " << arg << " needs a value\n";
            return std::nullopt;
        } else if (!parsed.options.emplace(arg, args[i + 1]).second) {
            err << "velmora: " << arg << " is given twice\n";
            return std::nullopt;
        } else {
            ++i;
        }
    }
    return parsed;
}

}  // namespace velmora_tool
