#include "model_build_dead_keys.h"

#include <cctype>

namespace velmora_tool::model_build {

std::size_t add_dead_key_weights(const pair_spec& pair, const layout_set& layouts, std::int32_t weight,
                                 feature_table& table) {
    if (weight == 0) return 0;
    std::size_t added = 0;
    for (const std::string& lang : {pair.first, pair.second}) {
        for (const std::string& c : layouts.dead_chars(lang)) {
            table.add(c, pair.id, weight, {});
            ++added;
            // Followed by a character it does not compose with, the dead key waits no longer:
            // it typed itself and that character ("^X", "΄3"), and the word is judged as usual.
            for (char follower = '!'; follower <= '~'; ++follower) {
                if (std::isupper(static_cast<unsigned char>(follower))) continue;  // probes are lower-cased
                table.add(c + follower, pair.id, -weight, {});
                ++added;
            }
        }
    }
    return added;
}

}  // namespace velmora_tool::model_build
