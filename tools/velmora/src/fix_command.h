#pragma once
// velmora fix: the text the program leaves when lines are typed with its corrections on.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora_tool {

extern const char* const fix_usage;

// `args` are the arguments after "fix".
int run_fix(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
