// The gzip decoder on arbitrary bytes: the first byte picks a piece size and the next a limit,
// the rest is the body. It must never read or write out of bounds, never pass the limit, and a
// stream it calls done must decode the same in one piece.
#include "network/gzip_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t piece = data[0] + 1u;
    const std::size_t limit = (data[1] + 1u) * 1024u;
    const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);

    using progress = switcher::net::gzip_decoder::progress;
    switcher::net::gzip_decoder pieces(limit);
    std::string out;
    progress state = progress::more;
    for (std::size_t at = 0; at < body.size() && state == progress::more; at += piece)
        state = pieces.feed(body.substr(at, piece), out);
    if (out.size() > limit)
        std::abort();
    if (state == progress::done) {
        switcher::net::gzip_decoder whole(limit);
        std::string again;
        if (whole.feed(body, again) != progress::done || again != out)
            std::abort();
    }
    return 0;
}
