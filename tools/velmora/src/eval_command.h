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

// What the window holds for each meant word: `left` itself when the counts agree; else the
// words matched in order by their longest common sequence, "(line out of step)" for the rest
// (a correction that took a separator with it puts only the words it touched out of step).
std::vector<std::wstring> left_for_each_word(const std::vector<std::wstring>& meant, const std::vector<std::wstring>& left);

}  // namespace velmora_tool
