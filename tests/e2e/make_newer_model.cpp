// Writes the model built into the program again, stamped with a later version, as the content
// server would publish it: the update test serves it to the running program.
//
//   make_newer_model VERSION FILE
#include "constants/embedded_model.h"
#include "model/logos_decoder.h"
#include "model/logos_encoder.h"
#include "model/zstd_stream.h"

#include <cstdio>
#include <fstream>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: make_newer_model VERSION FILE\n", stderr);
        return 2;
    }
    const auto decompressed = core::decompress_model(switcher::constants::embedded_model());
    if (!decompressed) return 1;
    auto logos = core::decode_logos(decompressed.bytes);
    if (!logos) return 1;
    logos->version.clear();
    for (const wchar_t* c = argv[1]; *c != 0; ++c) logos->version.push_back(static_cast<char>(*c));
    const auto stored = core::compress_model(core::encode_logos(*logos), 3);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    return out ? 0 : 1;
}
