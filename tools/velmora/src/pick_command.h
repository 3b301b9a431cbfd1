#pragma once
// velmora pick: which of two renderings of the same keys the core picks.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velmora_tool {

extern const char* const pick_usage;

struct pick_options {
    std::string pair;  // a valid language pair once read
    std::optional<std::string> model;
    std::vector<std::string> words;  // FIRST SECOND, or none
};


int run_pick(const pick_options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
