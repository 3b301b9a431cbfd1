#pragma once
// velmora pick: which of two renderings of the same keys the core picks.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora_tool {

extern const char* const pick_usage;

// `args` are the arguments after "pick".
int run_pick(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
