// compress_model, apart from the decoder: only the model tools compress, and a program that merely
// reads models must not carry zstd's compressor (the linker takes whole objects of the library).
#include "model/zstd_stream.h"

#include <zstd.h>

#include <memory>

namespace core {

namespace {

struct cctx_deleter {
    void operator()(ZSTD_CCtx* context) const noexcept { ZSTD_freeCCtx(context); }
};

}  // namespace

std::vector<std::uint8_t> compress_model(std::span<const std::uint8_t> decoded, int level) {
    const std::unique_ptr<ZSTD_CCtx, cctx_deleter> context(ZSTD_createCCtx());
    if (!context) return {};
    if (ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, level)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_contentSizeFlag, 1))) {
        return {};
    }
    static constexpr std::uint8_t nothing = 0;  // zstd wants a real pointer even for no bytes
    const void* source = decoded.empty() ? &nothing : decoded.data();
    std::vector<std::uint8_t> out(ZSTD_compressBound(decoded.size()));
    const std::size_t size = ZSTD_compress2(context.get(), out.data(), out.size(), source, decoded.size());
    if (ZSTD_isError(size)) return {};
    out.resize(size);
    return out;
}

}  // namespace core
