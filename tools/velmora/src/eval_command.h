#pragma once
// velmora eval: how often the program changes a word typed in the right layout, and how often it
// fails to restore one typed in the wrong layout, over a text in one language of a pair.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velmora_tool {

extern const char* const eval_usage;

struct eval_options {
    std::string pair;
    std::string lang;
    std::string file;
    std::size_t show = 0;
    std::optional<std::string> model;
    std::optional<std::string> layouts;
};


int run_eval(const eval_options& options, std::ostream& out, std::ostream& err);

// What the window holds for each meant word: `left` itself when the counts agree; else the
// words matched in order by their longest common sequence, "(line out of step)" for the rest
// (a correction that took a separator with it puts only the words it touched out of step).
std::vector<std::u16string> left_for_each_word(const std::vector<std::u16string>& meant, const std::vector<std::u16string>& left);

}  // namespace velmora_tool
