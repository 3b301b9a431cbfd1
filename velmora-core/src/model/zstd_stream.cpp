#include "model/zstd_stream.h"

#include <zstd.h>

#include <algorithm>
#include <exception>
#include <memory>

namespace core {

namespace {

struct dstream_deleter {
    void operator()(ZSTD_DStream* stream) const noexcept { ZSTD_freeDStream(stream); }
};

decompressed_model malformed() { return decompressed_model{{}, ModelError::MalformedData}; }

// Smallest window log whose window covers `size` bytes: a frame never needs a window larger than
// everything it may produce, and refusing bigger ones keeps a forged header from making the
// decoder reserve memory we would never fill.
int window_log_for(std::size_t size) noexcept {
    const ZSTD_bounds bounds = ZSTD_dParam_getBounds(ZSTD_d_windowLogMax);
    int log = bounds.lowerBound;
    while (log < bounds.upperBound && (std::uint64_t{1} << log) < size) ++log;
    return log;
}

}  // namespace

decompressed_model decompress_model(std::span<const std::uint8_t> stored, std::size_t max_size) noexcept {
    if (stored.empty() || max_size == 0) return malformed();
    try {
        const std::unique_ptr<ZSTD_DStream, dstream_deleter> stream(ZSTD_createDStream());
        if (!stream) return malformed();
        if (ZSTD_isError(ZSTD_DCtx_setParameter(stream.get(), ZSTD_d_windowLogMax, window_log_for(max_size)))) {
            return malformed();
        }

        std::vector<std::uint8_t> out(std::min(ZSTD_DStreamOutSize(), max_size));
        ZSTD_inBuffer input{stored.data(), stored.size(), 0};
        ZSTD_outBuffer output{out.data(), out.size(), 0};
        std::size_t frame_hint = 1;
        for (;;) {
            if (output.pos == output.size && out.size() < max_size) {
                const std::size_t grown = out.size() <= max_size / 2 ? out.size() * 2 : max_size;
                out.resize(grown);
                output.dst = out.data();
                output.size = out.size();
            }
            const std::size_t input_before = input.pos;
            const std::size_t output_before = output.pos;
            frame_hint = ZSTD_decompressStream(stream.get(), &output, &input);
            if (ZSTD_isError(frame_hint)) return malformed();
            // Done once the input is used up and the decoder holds nothing back: either it
            // left room in the output, or it has just finished a frame (0: fully flushed).
            if (input.pos == input.size && (frame_hint == 0 || output.pos < output.size)) break;
            // With room to write the decoder always moves; standing still means the output is full
            // at max_size and there is more to come.
            if (input.pos == input_before && output.pos == output_before) return malformed();
        }
        // A nonzero hint at the end means the input stopped inside a frame.
        if (frame_hint != 0) return malformed();
        out.resize(output.pos);
        return decompressed_model{std::move(out), std::nullopt};
    } catch (const std::exception&) {
        return malformed();
    }
}

}  // namespace core
