#pragma once
// The appcast feed: an RSS document on the content server that lists the published program
// versions, one <item> each, the version in the item's <sparkle:version> element or its
// enclosure's sparkle:version attribute.

#include "constants/model_version.h"

#include <optional>
#include <string_view>

namespace switcher {

// Feeds larger than this are not read: a list of versions is a few kilobytes.
inline constexpr std::size_t max_appcast_size = 1'000'000;

// The highest version any item of the feed names; nothing when the text is no XML document, has
// no rss/channel/item, or no item carries a version that parses. Entities and document types are
// not expanded or fetched. Never throws.
std::optional<ModelVersion> newest_appcast_version(std::string_view feed) noexcept;

}  // namespace switcher
