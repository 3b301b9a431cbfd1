/*
 * Parses the feed with pugixml, walks rss/channel/item, takes from each item the version
 * item_version finds, and keeps the highest.
 */
#include "updates/appcast.h"

#include <pugixml.hpp>

namespace switcher {
namespace {

std::optional<ModelVersion> item_version(const pugi::xml_node& item) {
    // The element wins; the enclosures are tried, in order, only when it is missing or fails to
    // parse, and the first attribute that parses is used.
    if (const pugi::xml_node element = item.child("sparkle:version")) {
        if (auto version = parse_model_version(element.child_value())) return version;
    }
    for (const pugi::xml_node enclosure : item.children("enclosure")) {
        if (auto version = parse_model_version(enclosure.attribute("sparkle:version").value())) return version;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ModelVersion> newest_appcast_version(std::string_view feed) noexcept {
    try {
        // An oversized feed is rejected before any parsing.
        if (feed.size() > max_appcast_size) return std::nullopt;
        pugi::xml_document document;
        // Plain parsing: no DOCTYPE handling beyond skipping it, nothing loaded from elsewhere.
        const pugi::xml_parse_result parsed =
            document.load_buffer(feed.data(), feed.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) return std::nullopt;
        std::optional<ModelVersion> newest;
        for (const pugi::xml_node item : document.child("rss").child("channel").children("item")) {
            const std::optional<ModelVersion> version = item_version(item);
            // The test is strictly greater, so of equal versions the first one seen is kept.
            if (version && (!newest || *version > *newest)) newest = version;
        }
        return newest;
    } catch (...) {
        // Any exception, such as from allocation, becomes no version, which keeps the noexcept
        // promise.
        return std::nullopt;
    }
}

}  // namespace switcher
