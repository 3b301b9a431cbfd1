#pragma once
// The compression wrapper of stored models (the embedded copy and the cached download).

#include "model/model_error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace core {

// Largest decoded model accepted. The shipped model decodes to about 4.5 MB; a stream that
// expands far beyond that is damaged or hostile (a decompression bomb), not a model.
inline constexpr std::size_t max_decoded_model_size = std::size_t{64} * 1024 * 1024;

// Level the model is compressed with when nothing else is asked for.
inline constexpr int default_model_compression_level = 19;

struct decompressed_model {
    std::vector<std::uint8_t> bytes;   // all frames' contents in order; empty on failure
    std::optional<ModelError> error;   // ModelError::MalformedData on failure

    explicit operator bool() const noexcept { return !error.has_value(); }
};

// Decodes every zstd frame of `stored`, to the end of the input, into one buffer. Fails with
// MalformedData on empty input, a corrupt frame, a checksum mismatch, input that ends inside a
// frame, a frame asking for a window larger than `max_size`, or output beyond `max_size` bytes
// (max_size 0 refuses everything). Never throws; running out of memory is reported as
// MalformedData as well, since the only other outcome would be the data not being usable.
decompressed_model decompress_model(std::span<const std::uint8_t> stored,
                                    std::size_t max_size = max_decoded_model_size) noexcept;

// One zstd frame holding `decoded`, with its content size and a checksum. Deterministic: the
// same input and level always give the same bytes. Empty only if zstd fails (out of memory).
std::vector<std::uint8_t> compress_model(std::span<const std::uint8_t> decoded,
                                         int level = default_model_compression_level);

}  // namespace core
