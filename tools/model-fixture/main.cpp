// Writes the decoded form of the small model to the file named on the command line.
#include "model/logos_encoder.h"
#include "support/small_model.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: velmora_model_fixture OUTPUT\n", stderr);
        return 2;
    }
    const std::vector<std::uint8_t> bytes = core::encode_logos(model_support::small_model().logos());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "velmora_model_fixture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
