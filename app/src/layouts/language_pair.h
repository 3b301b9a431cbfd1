#pragma once
// Two languages the program corrects between, by their ISO 639 names as the layouts report them
// (for example "ru" and "en").

#include <string>

namespace switcher {

struct LanguagePair {
    std::string first;
    std::string second;

    friend bool operator==(const LanguagePair&, const LanguagePair&) = default;
};

}  // namespace switcher
