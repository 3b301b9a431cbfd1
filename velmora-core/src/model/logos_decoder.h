#pragma once
// Reads the decoded (uncompressed) form of a model into a Logos record.

#include "model/logos.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace core {

// Why a decode failed, for diagnostics only.
struct decode_failure {
    std::size_t offset = 0;   // reader position when the fault was found
    std::string_view reason;  // short static text, e.g. "invalid UTF-8 in a string"
};

// Decodes a whole model, all or nothing: any fault (a read past the end, a bool or option tag
// other than 0/1, a length or count of 2^32 or more, invalid UTF-8 in a string, a ClassSet with
// a foreign tag, width, head, bit count or a word of 2^32 or more) gives std::nullopt and no part
// of the record. Bytes after the last field are ignored. When `failure` is given it receives the
// reason on failure and is left alone on success.
// Memory use is bounded by a small multiple of bytes.size(): element counts are checked against
// the bytes left before anything is allocated for them.
std::optional<Logos> decode_logos(std::span<const std::uint8_t> bytes, decode_failure* failure = nullptr) noexcept;

}  // namespace core
