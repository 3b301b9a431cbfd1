// Feeds arbitrary bytes to the UTF-8 validator and checks it against a decoder that
// rebuilds the valid prefix: re-encoding every decoded code point must give the same bytes.
#include "util/code_points.h"
#include "util/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t prefix = aux::valid_utf8_prefix(text);
    if (prefix > size) std::abort();

    // Decode the prefix leniently and re-encode it in the shortest form: a validator that
    // let through an overlong form, a surrogate or a value past U+10FFFF breaks the match.
    std::string again;
    for (std::size_t i = 0; i < prefix;) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + n > prefix) std::abort();
        char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3F);
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) std::abort();
        aux::append_utf8(again, cp);
        i += n;
    }
    if (again != text.substr(0, prefix)) std::abort();
    return 0;
}
