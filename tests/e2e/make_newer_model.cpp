// Writes the model built into the program again, stamped with a later version, as the content
// server would publish it: the update test serves it to the running program. Without the pair
// named last, the model shows that the program judges with it once installed (words of that pair
// are no longer corrected).
//
//   make_newer_model VERSION FILE [PAIR_TO_DROP]
#include "constants/embedded_model.h"
#include "model/logos_decoder.h"
#include "model/logos_encoder.h"
#include "model/zstd_stream.h"

#include <cstdio>
#include <fstream>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: make_newer_model VERSION FILE [PAIR_TO_DROP]\n", stderr);
        return 2;
    }
    const auto decompressed = core::decompress_model(switcher::constants::embedded_model());
    if (!decompressed) return 1;
    auto logos = core::decode_logos(decompressed.bytes);
    if (!logos) return 1;
    logos->version.clear();
    for (const wchar_t* c = argv[1]; *c != 0; ++c) logos->version.push_back(static_cast<char>(*c));
    if (argc == 4 && logos->kbm) {
        std::string dropped;
        for (const wchar_t* c = argv[3]; *c != 0; ++c) dropped.push_back(static_cast<char>(*c));
        std::erase_if(logos->kbm->pairs, [&](const auto& pair) { return pair.second == dropped; });
    }
    const auto stored = core::compress_model(core::encode_logos(*logos), 3);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    return out ? 0 : 1;
}
