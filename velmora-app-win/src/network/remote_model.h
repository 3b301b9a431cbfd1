#pragma once
// Refreshing the classification model from the content server. The download is cached with its
// entity tag (model_cache) and installed only when its version is later than the running
// program's, so the model built into a program is never replaced by an older or equal one.

#include "constants/model_version.h"
#include "model/logos.h"
#include "model/model_error.h"
#include "network/http_transport.h"
#include "network/model_cache.h"

#include <string_view>
#include <variant>

namespace switcher::net {

// Path of the published model below the content server.
inline constexpr std::string_view remote_model_path = "/files/updates/win/model.kbm";

// The newest model available: a fresh download, or the cached one when the server says it is
// still current (or sends a download that decompresses but does not decode). Errors:
// MustUseHTTPS (the address is not https, nothing touched), NetworkError (no answer, or a status
// of 400 and above; the cache is untouched), MalformedData (the download does not decompress;
// the cache is untouched), CouldNotOpenCachedFile (the body could not be read or the cache
// folder not made), or the cached model's own error when the answer falls back to it.
std::variant<core::Logos, core::ModelError> fetch_remote_model(http_transport& transport, const model_cache& cache,
                                                               std::string_view address, std::string_view user_agent);

enum class refresh_outcome {
    failed,          // no model came back (the error is not reported further)
    not_newer,       // the model's version is not later than the program's, or is not a version
    not_installable, // newer, but the core could not build its states from it
    installed,       // the core now judges with the downloaded model
};

// fetch_remote_model, then installs the answer through the core's locks when it is newer than
// `program_version`. Never throws.
refresh_outcome refresh_model(http_transport& transport, const model_cache& cache, std::string_view address,
                              std::string_view user_agent, const ModelVersion& program_version) noexcept;

}  // namespace switcher::net
