#pragma once
// Turning a model into the core's installed states, used at start-up for the built-in model and
// later for a downloaded one.

#include "model/logos.h"
#include "model/model_error.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace core {

// Builds the classifier and the application rules from `logos` and installs them, each under
// its own lock, classifier first. When either cannot be built (kbm or appex missing, a
// dictionary image shorter than 4 bytes, a pairs text that is not two codes joined by "-")
// nothing is installed and the answer is InvalidFormat.
std::optional<InstallError> install_model(const Logos& logos);

// Why a stored model was not installed: ModelError when it did not decompress, InstallError
// when it decompressed but does not decode or cannot be installed.
using StoredModelFailure = std::variant<ModelError, InstallError>;

// The message the core gives for a failure: "Failed to parse model.kbm: MalformedData" or
// "Failed to init classifier: InvalidFormat".
std::string describe(const StoredModelFailure& failure);

// Decompresses, decodes and installs a stored (zstd-compressed) model. On failure the installed
// states are left as they were. Never throws (running out of memory reports InvalidFormat).
std::optional<StoredModelFailure> install_stored_model(std::span<const std::uint8_t> stored) noexcept;

}  // namespace core
