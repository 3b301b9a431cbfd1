// Builds a model record from the fuzz input, checks that it survives encode and decode, then
// damages the encoding at a place the input chooses and checks that the decoder either refuses
// it or yields a record that round-trips. Reaches deep into the format far sooner than raw
// bytes do, because every input is a well-formed model before the damage.
#include "model/logos_decoder.h"
#include "model/logos_encoder.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

class input_source {
public:
    explicit input_source(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint8_t byte() { return pos_ < data_.size() ? data_[pos_++] : 0; }
    std::uint32_t u32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | byte();
        return value;
    }
    bool flag() { return (byte() & 1) != 0; }
    std::size_t small(std::size_t limit) { return byte() % (limit + 1); }

    // Valid UTF-8 only: the encoder's contract. Mixes ASCII with two- and three-byte forms.
    std::string text() {
        std::string out;
        for (std::size_t n = small(6); n > 0; --n) {
            switch (byte() % 3) {
                case 0: out += static_cast<char>('a' + byte() % 26); break;
                case 1: out += "\xD0\xB6"; break;           // ж
                default: out += "\xE2\x82\xAC"; break;      // €
            }
        }
        return out;
    }
    std::vector<std::uint8_t> blob() {
        std::vector<std::uint8_t> out(small(8));
        for (std::uint8_t& b : out) b = byte();
        return out;
    }
    std::optional<std::string> maybe_text() {
        if (!flag()) return std::nullopt;
        return text();
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

core::Logos make_logos(input_source& in) {
    core::Logos logos;
    logos.version = in.text();
    if (in.flag()) {
        core::KbmSection& kbm = logos.kbm.emplace();
        kbm.name = in.text();
        kbm.dictionary = in.blob();
        for (std::size_t g = in.small(3); g > 0; --g) {
            std::vector<core::KbmFeature>& group = kbm.features[in.byte()];
            for (std::size_t f = in.small(2); f > 0; --f) {
                core::KbmFeature feature;
                feature.lang = in.byte();
                feature.weight = static_cast<std::int32_t>(in.u32());
                for (std::size_t b = in.small(3); b > 0; --b) feature.classes.set(in.u32() % 512);
                feature.debug_info = in.maybe_text();
                group.push_back(feature);
            }
        }
        for (std::size_t p = in.small(3); p > 0; --p) kbm.pairs[in.byte()] = in.text();
    }
    if (in.flag()) {
        core::AppexSection& appex = logos.appex.emplace();
        appex.name = in.text();
        appex.dictionary = in.blob();
        for (std::size_t g = in.small(3); g > 0; --g) {
            std::vector<std::uint32_t>& codes = appex.groups[in.byte()];
            for (std::size_t c = in.small(3); c > 0; --c) codes.push_back(in.u32());
        }
    }
    if (in.flag()) {
        core::FeatsSection& feats = logos.feats.emplace();
        for (std::size_t s = in.small(2); s > 0; --s) feats.special.push_back({in.text(), in.u32()});
        for (std::size_t a = in.small(2); a > 0; --a) feats.app_names.push_back(in.text());
        for (std::uint32_t& value : feats.values) value = in.u32();
    }
    if (in.flag()) {
        core::AutocorrectSection& autocorrect = logos.autocorrect.emplace();
        autocorrect.dictionary = in.blob();
        for (std::size_t e = in.small(3); e > 0; --e) {
            core::AutocorrectEntry& entry = autocorrect.entries[in.byte()];
            entry.text = in.text();
            entry.first_flag = in.flag();
            entry.alt_text = in.maybe_text();
            entry.second_flag = in.flag();
        }
    }
    return logos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input_source in({data, size});
    const core::Logos logos = make_logos(in);
    std::vector<std::uint8_t> bytes = core::encode_logos(logos);
    const auto decoded = core::decode_logos(bytes);
    if (!decoded || *decoded != logos) std::abort();

    // Then damage: a few byte changes and maybe a cut, all chosen by the input.
    for (std::size_t n = in.small(3); n > 0; --n) bytes[in.u32() % bytes.size()] = in.byte();
    if (in.flag()) bytes.resize(in.u32() % bytes.size());
    const auto damaged = core::decode_logos(bytes);
    if (damaged) {
        const auto again = core::decode_logos(core::encode_logos(*damaged));
        if (!again || *again != *damaged) std::abort();
    }
    return 0;
}
