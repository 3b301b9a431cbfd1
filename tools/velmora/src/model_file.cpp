#include "model_file.h"

#include "constants/embedded_model.h"
#include "model/logos_decoder.h"
#include "model/model_error.h"
#include "model/zstd_stream.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

namespace velmora_tool {

namespace {

// Every zstd frame starts with these bytes; a decoded model starts with its version's length.
constexpr std::array<std::uint8_t, 4> zstd_magic = {0x28, 0xB5, 0x2F, 0xFD};

bool looks_compressed(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= zstd_magic.size() && std::equal(zstd_magic.begin(), zstd_magic.end(), bytes.begin());
}

std::optional<loaded_model> load_bytes(std::span<const std::uint8_t> bytes, std::string source, std::string& error) {
    loaded_model model;
    model.source = std::move(source);
    std::vector<std::uint8_t> decompressed;
    std::span<const std::uint8_t> decoded = bytes;
    if (looks_compressed(bytes)) {
        core::decompressed_model result = core::decompress_model(bytes);
        if (!result) {
            error = model.source + ": damaged compressed model (" +
                    std::string(core::model_error_name(*result.error)) + ")";
            return std::nullopt;
        }
        model.stored_size = bytes.size();
        decompressed = std::move(result.bytes);
        decoded = decompressed;
    }
    model.decoded_size = decoded.size();
    core::decode_failure failure;
    auto logos = core::decode_logos(decoded, &failure);
    if (!logos) {
        error = model.source + ": not a model: " + std::string(failure.reason) + " at byte " +
                std::to_string(failure.offset) + " of the decoded form";
        return std::nullopt;
    }
    model.logos = std::move(*logos);
    return model;
}

}  // namespace

std::optional<loaded_model> load_model_file(const std::string& path, std::string& error) {
    // The path is UTF-8 on every platform; through char8_t it reaches Windows as UTF-16.
    const std::u8string utf8_path(path.begin(), path.end());
    std::ifstream file(std::filesystem::path(utf8_path), std::ios::binary);
    if (!file) {
        error = path + ": cannot open";
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = path + ": cannot read";
        return std::nullopt;
    }
    return load_bytes(bytes, path, error);
}

std::optional<loaded_model> load_embedded_model(std::string& error) {
    return load_bytes(switcher::constants::embedded_model(), "embedded model", error);
}

}  // namespace velmora_tool
