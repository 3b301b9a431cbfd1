#pragma once
// velmora eval: how often the program changes a word typed in the right layout, and how often it
// fails to restore one typed in the wrong layout, over a text in one language of a pair.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora_tool {

extern const char* const eval_usage;

// `args` are the arguments after "eval".
int run_eval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
