/*
 * Keeps the cached model download and its entity tag as two files in one folder. Reads go through
 * read_file, which checks the file's kind and size before opening it, so missing, unreadable and
 * oversized files map to distinct errors. store writes model.kbm before cache.json, and the two
 * free functions write and parse the tag's JSON. Members catch exceptions and return fixed
 * failures.
 */
#include "network/model_cache.h"

#include "util/replace_file.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <system_error>

namespace switcher::net {
namespace {

constexpr const char* model_file_name = "model.kbm";
constexpr const char* tag_file_name = "cache.json";
// cache.json is one short member; anything much longer is not ours.
constexpr std::size_t max_tag_document_size = 4096;

enum class read_status { read, missing, unreadable, too_large };

// A path that exists but is not a regular file, such as a folder, counts as unreadable, not
// missing.
read_status read_file(const std::filesystem::path& file, std::size_t limit, std::string& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::filesystem::exists(file, error) ? read_status::unreadable : read_status::missing;
    }
    const auto size = std::filesystem::file_size(file, error);
    if (error) return read_status::unreadable;
    // A file equal to the limit is still read: a 10,000,000-byte model is accepted, and one byte
    // more is too_large.
    if (size > limit) return read_status::too_large;
    std::ifstream in(file, std::ios::binary);
    if (!in) return read_status::unreadable;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return read_status::unreadable;
    return read_status::read;
}

}  // namespace

std::variant<std::vector<std::uint8_t>, core::ModelError> model_cache::read_model() const {
    // No folder reads as no file, so a refresh then sends no tag and asks for a full download.
    if (folder_.empty()) return core::ModelError::CouldNotFindCachedFile;
    try {
        std::string bytes;
        switch (read_file(folder_ / model_file_name, max_cached_model_size, bytes)) {
        case read_status::missing: return core::ModelError::CouldNotFindCachedFile;
        case read_status::unreadable: return core::ModelError::CouldNotOpenCachedFile;
        case read_status::too_large: return core::ModelError::MalformedData;
        case read_status::read: break;
        }
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    } catch (...) {
        return core::ModelError::CouldNotOpenCachedFile;
    }
}

std::optional<std::string> model_cache::read_entity_tag() const {
    if (folder_.empty()) return std::nullopt;
    try {
        std::string document;
        // Any other status, including a cache.json over 4096 bytes, means no tag.
        if (read_file(folder_ / tag_file_name, max_tag_document_size, document) != read_status::read) {
            return std::nullopt;
        }
        return parse_entity_tag_document(document);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<core::ModelError> model_cache::prepare_folder() const {
    if (folder_.empty()) return core::ModelError::CouldNotFindCachedFile;
    try {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error) return core::ModelError::CouldNotOpenCachedFile;
        return std::nullopt;
    } catch (...) {
        return core::ModelError::CouldNotOpenCachedFile;
    }
}

bool model_cache::store(std::string_view body, const std::optional<std::string>& entity_tag) const {
    if (folder_.empty()) return false;
    try {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error) return false;
        // A failed model write returns before cache.json is touched, so the old tag stays beside
        // the old model.
        if (!sysutil::replace_file_contents(folder_ / model_file_name, body)) return false;
        // This still counts as stored: with a 129-byte tag, model.kbm is new and cache.json is
        // left untouched.
        if (!entity_tag || entity_tag->size() > max_entity_tag_size) return true;
        return sysutil::replace_file_contents(folder_ / tag_file_name, entity_tag_document(*entity_tag));
    } catch (...) {
        return false;
    }
}

std::string entity_tag_document(std::string_view entity_tag) {
    // A tag is whatever bytes the server sent; keep them even when they are not UTF-8 rather
    // than have the writer throw.
    nlohmann::json document = nlohmann::json::object();
    document["etag"] = std::string(entity_tag);
    // The replace handler turns invalid UTF-8 into U+FFFD instead of throwing, so the written tag
    // can differ from the bytes the server sent.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> parse_entity_tag_document(std::string_view document) {
    // Without exceptions, malformed JSON parses to a discarded value, which the is_object check
    // refuses.
    const nlohmann::json parsed = nlohmann::json::parse(document, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    const auto member = parsed.find("etag");
    if (member == parsed.end() || !member->is_string()) return std::nullopt;
    std::string tag = member->get<std::string>();
    // Checked on read too, so a longer tag in the file is ignored whatever wrote it.
    if (tag.size() > max_entity_tag_size) return std::nullopt;
    return tag;
}

}  // namespace switcher::net
