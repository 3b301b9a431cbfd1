#pragma once
// Error codes of the model pipeline: fetching, checking, decompressing and installing a model.

#include <cstdint>
#include <string_view>

namespace core {

// The core's one-byte error code. The numeric values cross the core's interface: never reorder.
enum class ModelError : std::uint8_t {
    MustUseHTTPS = 0,
    NetworkError = 1,
    MalformedData = 2,
    BadMessageDsa = 3,
    BadPublicKey = 4,
    CouldNotFindCachedFile = 5,
    CouldNotOpenCachedFile = 6,
};

// The enumerator's name, e.g. "MalformedData"; "unknown" for a value outside the list.
std::string_view model_error_name(ModelError error) noexcept;

// A model that decodes but cannot be installed: a section the core needs is missing or unusable.
// Kept apart from ModelError because it never crosses the core's interface as a byte.
enum class InstallError : std::uint8_t {
    InvalidFormat = 0,
};

// "InvalidFormat"; "unknown" for a value outside the list.
std::string_view install_error_name(InstallError error) noexcept;

}  // namespace core
