// Outside bytes as cache.json, and whatever tag comes out written back: a tag read must survive
// its own round trip unchanged.
#include "network/model_cache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    const auto tag = switcher::net::parse_entity_tag_document(document);
    if (!tag) return 0;
    if (tag->size() > switcher::net::max_entity_tag_size) std::abort();
    if (switcher::net::parse_entity_tag_document(switcher::net::entity_tag_document(*tag)) != tag) std::abort();
    return 0;
}
