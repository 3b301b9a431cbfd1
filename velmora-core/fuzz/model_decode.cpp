// Outside bytes into the model reader. The first byte picks the road: even values decode the
// rest as an uncompressed model, odd values decompress it first, as the core does with a stored
// model. Whatever decodes must encode back into bytes that decode to the same record.
#include "model/logos_decoder.h"
#include "model/logos_encoder.h"
#include "model/zstd_stream.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void check_decoded(std::span<const std::uint8_t> bytes) {
    const auto decoded = core::decode_logos(bytes);
    if (!decoded) return;
    const auto again = core::decode_logos(core::encode_logos(*decoded));
    if (!again || *again != *decoded) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        check_decoded(rest);
        return 0;
    }
    // A small bound keeps each run fast; the limit logic is the same at any size.
    const core::decompressed_model stored = core::decompress_model(rest, 1 << 20);
    if (stored) {
        check_decoded(stored.bytes);
    } else if (!stored.bytes.empty() || stored.error != core::ModelError::MalformedData) {
        std::abort();
    }
    return 0;
}
