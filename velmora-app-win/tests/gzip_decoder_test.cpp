// The gzip decoder against zlib's own encoder: whatever deflate wraps, the decoder must give back
// byte for byte, however the encoded bytes are split; a damaged or cut stream must never pass as
// whole; and output must stop at the limit, however much the stream would inflate to.
#include "network/gzip_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace switcher::net {
namespace {

std::string gzip(std::string_view plain)
{
    z_stream z{};
    // 16 + 15: a gzip wrapper, as HTTP servers send it.
    if (deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    std::string out(deflateBound(&z, static_cast<uLong>(plain.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return result == Z_STREAM_END ? out : std::string();
}

// Text that compresses well and bytes that barely do.
std::string sample(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 3 == 0 ? 'a' + i % 7 : (i * 2654435761u) >> 13);
    return bytes;
}

struct decoded {
    gzip_decoder::progress progress;
    std::string body;
};

decoded decode(std::string_view encoded, std::size_t piece, std::size_t limit = 1 << 30)
{
    gzip_decoder decoder(limit);
    decoded result{gzip_decoder::progress::more, {}};
    for (std::size_t at = 0; at < encoded.size() && result.progress == gzip_decoder::progress::more; at += piece)
        result.progress = decoder.feed(encoded.substr(at, piece), result.body);
    return result;
}

TEST(GzipDecoder, GivesBackWhatDeflateEncodedHoweverTheBytesArrive)
{
    for (const std::size_t size : {0u, 1u, 1000u, 200'000u}) {
        const std::string plain = sample(size);
        const std::string encoded = gzip(plain);
        ASSERT_FALSE(encoded.empty());
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, encoded.size()}) {
            SCOPED_TRACE(std::to_string(size) + " bytes in pieces of " + std::to_string(piece));
            const decoded result = decode(encoded, piece);
            EXPECT_EQ(result.progress, gzip_decoder::progress::done);
            EXPECT_TRUE(result.body == plain);
        }
    }
}

TEST(GzipDecoder, NoCutStreamPassesAsWhole)
{
    const std::string encoded = gzip(sample(3000));
    for (std::size_t length = 0; length < encoded.size(); ++length) {
        const decoded result = decode(encoded.substr(0, length), 64);
        EXPECT_NE(result.progress, gzip_decoder::progress::done) << "cut at " << length;
    }
}

TEST(GzipDecoder, DamagedStreamsAreCorrupt)
{
    const std::string encoded = gzip(sample(3000));
    std::string bad_checksum = encoded;
    bad_checksum[bad_checksum.size() - 6] ^= 0x01;  // in the CRC-32 of the trailer
    std::string bad_length = encoded;
    bad_length[bad_length.size() - 2] ^= 0x01;  // in the length of the trailer
    std::string bad_magic = encoded;
    bad_magic[0] = 'x';
    for (const std::string& input : {bad_checksum, bad_length, bad_magic, std::string("plain text, not gzip")}) {
        EXPECT_EQ(decode(input, 100).progress, gzip_decoder::progress::corrupt);
    }
}

TEST(GzipDecoder, OutputStopsAtTheLimit)
{
    // A megabyte of zeros is about a kilobyte encoded: the limit, not the stream, bounds the memory.
    const std::string zeros(1 << 20, '\0');
    const std::string plain = sample(100'000);
    struct limit_case {
        const std::string* plain;
        std::size_t limit;
    };
    for (const limit_case c : {limit_case{&zeros, 1000}, limit_case{&plain, 1}, limit_case{&plain, 65'537},
                               limit_case{&plain, 99'999}}) {
        SCOPED_TRACE(c.limit);
        const decoded result = decode(gzip(*c.plain), 512, c.limit);
        EXPECT_EQ(result.progress, gzip_decoder::progress::full);
        EXPECT_TRUE(result.body == c.plain->substr(0, c.limit));
        EXPECT_LT(result.body.capacity(), 2 * (c.limit + 64 * 1024)) << "memory grew with the stream, not the limit";
    }
    // At exactly the limit the whole body comes back: done, or full when the limit is reached
    // before the trailer has arrived.
    const decoded exact = decode(gzip(plain), 512, plain.size());
    EXPECT_TRUE(exact.progress == gzip_decoder::progress::done || exact.progress == gzip_decoder::progress::full);
    EXPECT_TRUE(exact.body == plain);
}

TEST(GzipDecoder, BytesAfterTheStreamAreIgnored)
{
    const std::string plain = sample(5000);
    const decoded result = decode(gzip(plain) + "trailing bytes", 1 << 20);
    EXPECT_EQ(result.progress, gzip_decoder::progress::done);
    EXPECT_TRUE(result.body == plain);
}

}  // namespace
}  // namespace switcher::net
