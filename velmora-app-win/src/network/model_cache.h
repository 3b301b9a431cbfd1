#pragma once
// The last downloaded model and the entity tag that came with it: "model.kbm" and "cache.json" in
// the "remote-config" folder of the settings. A refresh asks the server whether the cached
// download is still current (If-None-Match) instead of fetching it again.
//
// The two files always belong together: a new download replaces the model first and the tag
// second, each in one step, and only once the download decompressed. A download that broke off
// or arrived damaged therefore never gets paired with the new tag (which would make the server
// answer "not modified" to it for good).

#include "model/model_error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace switcher::net {

// Longest entity tag kept: a longer one is not stored (the previous cache.json stays).
inline constexpr std::size_t max_entity_tag_size = 128;

// Largest model.kbm read back: nothing longer can have come from a download, whose body is cut
// at the same size.
inline constexpr std::size_t max_cached_model_size = 10'000'000;

class model_cache {
public:
    // `folder` is the "remote-config" folder; empty when the profile folder could not be found,
    // which makes every read CouldNotFindCachedFile and every store fail.
    explicit model_cache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const noexcept { return folder_; }

    // The stored model.kbm, byte for byte (still compressed). CouldNotFindCachedFile when there is
    // no folder or no file, CouldNotOpenCachedFile when it cannot be read, MalformedData when it
    // is larger than any download.
    std::variant<std::vector<std::uint8_t>, core::ModelError> read_model() const;

    // The tag from cache.json ({"etag":"value"}); empty when the file is missing or unreadable,
    // is no JSON object, has no string member "etag", or that string is longer than 128 bytes.
    std::optional<std::string> read_entity_tag() const;

    // Creates the folder with its parents. CouldNotFindCachedFile without a folder,
    // CouldNotOpenCachedFile when it cannot be made.
    std::optional<core::ModelError> prepare_folder() const;

    // Stores a download that decompressed: model.kbm first, then cache.json with `entity_tag`
    // when there is one of at most 128 bytes (otherwise cache.json is left as it was). The
    // folder is created with its parents. Each file is replaced in one step; false when any
    // step failed (cache.json is then not written).
    bool store(std::string_view body, const std::optional<std::string>& entity_tag) const;

private:
    std::filesystem::path folder_;
};

// {"etag":"value"}, compact, as cache.json holds it.
std::string entity_tag_document(std::string_view entity_tag);

// The tag in a cache.json document, with the same rules as read_entity_tag.
std::optional<std::string> parse_entity_tag_document(std::string_view document);

}  // namespace switcher::net
