#include "network/gzip_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

namespace switcher::net {
namespace {

// Output is appended through a fixed window: growing `out` by what each call produces keeps the
// memory in step with the decoded size, never with what a header claims.
constexpr std::size_t output_step = 64 * 1024;

}  // namespace

gzip_decoder::gzip_decoder(std::size_t limit) : stream_(std::make_unique<z_stream_s>()), limit_(limit)
{
    // 16 + 15: a gzip wrapper (header, CRC-32 and length checked) around a 32 KiB window.
    if (inflateInit2(stream_.get(), 16 + MAX_WBITS) != Z_OK) {
        stream_.reset();
        state_ = progress::corrupt;
    }
}

gzip_decoder::~gzip_decoder()
{
    if (stream_)
        inflateEnd(stream_.get());
}

gzip_decoder::progress gzip_decoder::feed(std::string_view encoded, std::string& out) noexcept
{
    if (state_ != progress::more)
        return state_;
    if (out.size() >= limit_)
        return state_ = progress::full;
    z_stream_s& z = *stream_;
    try {
        while (!encoded.empty()) {
            const std::size_t take = std::min<std::size_t>(encoded.size(), UINT_MAX);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(encoded.data()));
            z.avail_in = static_cast<uInt>(take);
            // One pass over this input; the loop ends when zlib wants more or cannot go on.
            for (;;) {
                const std::size_t room = std::min(output_step, limit_ - out.size());
                const std::size_t before = out.size();
                out.resize(before + room);
                z.next_out = reinterpret_cast<Bytef*>(out.data() + before);
                z.avail_out = static_cast<uInt>(room);
                const int result = inflate(&z, Z_NO_FLUSH);
                out.resize(before + (room - z.avail_out));
                if (result == Z_STREAM_END)
                    return state_ = progress::done;
                if (result != Z_OK && result != Z_BUF_ERROR)
                    return state_ = progress::corrupt;
                if (out.size() >= limit_)
                    return state_ = progress::full;
                // Output room left over means zlib has used up the input it was given.
                if (z.avail_out != 0)
                    break;
            }
            encoded.remove_prefix(take - z.avail_in);
            if (z.avail_in != 0)
                return state_ = progress::corrupt;  // unreachable in practice; never spin on it
        }
    } catch (const std::bad_alloc&) {
        return state_ = progress::corrupt;
    }
    return state_;
}

}  // namespace switcher::net
