#pragma once
// Decodes a gzip-encoded HTTP body as it arrives. The client decodes gzip itself rather than
// leaving it to the system: WinHTTP decodes only from Windows 8.1 on, and Wine's WinHTTP not at
// all. Output stops at a limit, so a small answer that inflates to gigabytes costs no more than
// the limit.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

namespace switcher::net {

class gzip_decoder {
public:
    enum class progress {
        more,     // every byte given so far was used; the stream goes on
        done,     // the stream ended and its length and checksum match; later input is ignored
        full,     // the output reached the limit: what was decoded so far is kept, the rest dropped
        corrupt,  // not gzip, a damaged stream, or no memory; the output is incomplete
    };

    // Decodes into at most `limit` bytes. Allocates zlib's state: throws std::bad_alloc.
    explicit gzip_decoder(std::size_t limit);
    ~gzip_decoder();
    gzip_decoder(const gzip_decoder&) = delete;
    gzip_decoder& operator=(const gzip_decoder&) = delete;

    // Feeds the next piece of the encoded body and appends what it decodes to `out`, which must
    // hold only this decoder's earlier output. Once the answer is other than `more`, it stays so.
    progress feed(std::string_view encoded, std::string& out) noexcept;

    // The answer of the last feed (`more` before the first).
    progress state() const noexcept { return state_; }

private:
    std::unique_ptr<z_stream_s> stream_;
    std::size_t limit_;
    progress state_ = progress::more;
};

}  // namespace switcher::net
