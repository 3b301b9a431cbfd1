/*
 * Joins pair names with the separator, keeping only whole names that fit within the capacity.
 */
#include "lib/language_pair_list.h"

namespace core {

std::string join_pair_names(const std::vector<std::string>& names, std::size_t capacity) {
    std::string joined;
    for (const std::string& name : names) {
        // A NUL in any name empties the whole result; this is checked before joining.
        if (name.find('\0') != std::string::npos) return {};
    }
    for (const std::string& name : names) {
        const std::size_t separator = joined.empty() ? 0 : 1;
        // Example: capacity 11 fits "ru-en", 0x01 and "uk-en" (5+1+5), while capacity 10 keeps
        // only "ru-en". Stopping instead of skipping keeps a prefix of the list.
        if (joined.size() + separator + name.size() > capacity) break;
        if (separator != 0) joined.push_back(pair_name_separator);
        joined.append(name);
    }
    return joined;
}

}  // namespace core
