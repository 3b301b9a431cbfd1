#pragma once
// The application rules of a model (its appex section), from a rules file: fragments of
// executable paths and of window titles, each rule with the actions it applies and its reason.
//
// File format (JSON):
//   {"rules": [{"reason": "why", "actions": [2, 3],
//               "applications": ["\\cmd.exe"], "titles": ["remote desktop"]}]}
// Fragments are lower case (the program lower-cases the texts it matches); an action is 1 to 9.

#include "model/logos.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velmora_tool::model_build {

class appex_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Behaviour codes: this program's mark, the text the fragment is found in, the action.
inline constexpr std::uint32_t appex_program_code = 0x1000;
inline constexpr std::uint32_t appex_in_application = 0x0100;
inline constexpr std::uint32_t appex_in_titles = 0x0400;

// The section from the rules file's text. A fragment named by several rules gets all their codes;
// fragments with equal codes share a group. Deterministic. Raises appex_error.
core::AppexSection parse_appex_rules(const std::string& json_text);

// The same from a file.
core::AppexSection read_appex_rules(const std::filesystem::path& file);

}  // namespace velmora_tool::model_build
