#pragma once
// Writes a Logos record in the decoded (uncompressed) model form, as decode_logos reads it.

#include "model/logos.h"

#include <cstdint>
#include <vector>

namespace core {

// The record's bytes, without anything after the last field. The output decodes back to an
// equal record as long as every text in it is valid UTF-8 (the decoder refuses anything else).
std::vector<std::uint8_t> encode_logos(const Logos& logos);

}  // namespace core
