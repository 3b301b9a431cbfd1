/*
 * Fetches the published model with a conditional GET and installs it when it is newer than the
 * program. cached_answer decodes model.kbm first, because only a usable cache earns its tag in the
 * request. fetch_remote_model then sends the request, stores a body that decompresses, and decodes
 * it. refresh_model compares versions and installs.
 */
#include "network/remote_model.h"

#include "lib/model_install.h"
#include "model/logos_decoder.h"
#include "model/zstd_stream.h"

#include <span>

namespace switcher::net {
namespace {

using fetch_answer = std::variant<core::Logos, core::ModelError>;

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The cached download as a model, or why there is none usable.
fetch_answer cached_answer(const model_cache& cache) {
    auto stored = cache.read_model();
    if (const auto* error = std::get_if<core::ModelError>(&stored)) return *error;
    const auto& bytes = std::get<std::vector<std::uint8_t>>(stored);
    const core::decompressed_model decompressed = core::decompress_model(bytes);
    if (!decompressed) return core::ModelError::MalformedData;
    std::optional<core::Logos> logos = core::decode_logos(decompressed.bytes);
    if (!logos) return core::ModelError::MalformedData;
    return std::move(*logos);
}

}  // namespace

fetch_answer fetch_remote_model(http_transport& transport, const model_cache& cache, std::string_view address,
                                std::string_view user_agent) {
    if (!address.starts_with("https://")) return core::ModelError::MustUseHTTPS;

    fetch_answer cached = cached_answer(cache);
    // The tag only means something next to a cached model the server can confirm.
    std::optional<std::string> tag;
    if (std::holds_alternative<core::Logos>(cached)) tag = cache.read_entity_tag();

    http_request request;
    request.url = std::string(address);
    // Always sent, empty without a tag: the server then answers with the full model.
    request.headers = {{"User-Agent", std::string(user_agent)}, {"If-None-Match", tag.value_or("")}};
    // The body limit matches the cache's read limit, so any stored download can be read back.
    request.body_limit = max_cached_model_size;
    const http_outcome outcome = transport.get(request);

    if (!outcome.ok()) {
        // A 200 whose body broke off gives CouldNotOpenCachedFile; every other failure, such as a
        // 404 or a timeout, gives NetworkError.
        return *outcome.failure == http_failure::body_unreadable && outcome.response.status == 200
                   ? core::ModelError::CouldNotOpenCachedFile
                   : core::ModelError::NetworkError;
    }
    // Any other status below 400, a 204 for example, is also answered from the cache.
    if (outcome.response.status != 200) return cached;  // 304 Not Modified in particular

    const std::string& body = outcome.response.body;
    const core::decompressed_model decompressed = core::decompress_model(bytes_of(body));
    if (!decompressed) return core::ModelError::MalformedData;
    // Only a download that decompressed replaces the cache, and its tag comes after it.
    if (const auto error = cache.prepare_folder()) return *error;
    // The store's result is not checked: the download is still decoded and returned when writing
    // failed.
    cache.store(body, outcome.response.header("ETag"));

    std::optional<core::Logos> logos = core::decode_logos(decompressed.bytes);
    // cached was read before the store, so this returns the previous cached model or its error,
    // not the new body.
    if (!logos) return cached;
    return std::move(*logos);
}

refresh_outcome refresh_model(http_transport& transport, const model_cache& cache, std::string_view address,
                              std::string_view user_agent, const ModelVersion& program_version) noexcept {
    try {
        fetch_answer answer = fetch_remote_model(transport, cache, address, user_agent);
        const auto* logos = std::get_if<core::Logos>(&answer);
        if (logos == nullptr) return refresh_outcome::failed;
        const std::optional<ModelVersion> version = parse_model_version(logos->version);
        // A model of the same version as the program, 2026.09.24.1 against 2026.09.24.1, is
        // not_newer.
        if (!version || *version <= program_version) return refresh_outcome::not_newer;
        // A truthy result from install_model maps to not_installable, and an empty one to
        // installed.
        return core::install_model(*logos) ? refresh_outcome::not_installable : refresh_outcome::installed;
    } catch (...) {
        return refresh_outcome::failed;
    }
}

}  // namespace switcher::net
