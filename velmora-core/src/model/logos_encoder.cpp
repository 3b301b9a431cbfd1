/*
 * Writes a Logos record in the byte scheme decode_logos reads. A writer appends little-endian
 * integers, length-prefixed strings and byte blocks, option tags, and counted sequences and maps
 * to one growing vector. The write_* functions visit the sections in the same field order as the
 * reader, and encode_logos takes the finished bytes out at the end.
 */
#include "model/logos_encoder.h"

#include "model/logos_wire.h"

#include <string_view>

namespace core {

namespace {

using namespace logos_wire;

// An append-only buffer: each method writes one wire element at the end.
class writer {
public:
    // Rvalue-qualified, so the buffer is moved out only from a writer that is being given up, as
    // encode_logos does with std::move(out).
    std::vector<std::uint8_t> take() && { return std::move(out_); }

    void u8(std::uint8_t value) { out_.push_back(value); }
    void boolean(bool value) { u8(value ? 1 : 0); }

    void u32(std::uint32_t value) {
        // Lowest byte first: 0x04030201 is written as 01 02 03 04, as the reader's u32 expects.
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // The cast keeps the two's-complement bits, so -1 is written as FF FF FF FF and reader::i32
    // reads it back as -1.
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }

    void u64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    // Every length and count is written as 8 bytes, matching length_size on the reader side.
    void length(std::size_t size) { u64(static_cast<std::uint64_t>(size)); }

    void string(std::string_view text) {
        length(text.size());
        out_.insert(out_.end(), text.begin(), text.end());
    }

    void bytes(const std::vector<std::uint8_t>& data) {
        length(data.size());
        out_.insert(out_.end(), data.begin(), data.end());
    }

    template <class T, class WriteValue>
    void optional(const std::optional<T>& value, WriteValue write_value) {
        u8(value ? 1 : 0);
        if (value) write_value(*value);
    }

    template <class T, class WriteElement>
    void seq(const std::vector<T>& elements, WriteElement write_element) {
        length(elements.size());
        for (const T& element : elements) write_element(element);
    }

    template <class V, class WriteValue>
    void u32_map(const std::map<std::uint32_t, V>& entries, WriteValue write_value) {
        // std::map iterates in ascending key order, so equal records always give equal bytes.
        length(entries.size());
        for (const auto& [key, value] : entries) {
            u32(key);
            write_value(value);
        }
    }

private:
    std::vector<std::uint8_t> out_;
};

void write_class_set(writer& out, const ClassSet& set) {
    out.string(class_set_order_tag);
    out.u8(class_set_word_width);
    out.u8(class_set_head);
    out.u64(class_set_bits);
    // Each 32-bit word is widened to 8 bytes, which is why the reader refuses a word with any
    // upper bit set.
    for (const std::uint32_t word : set.words()) out.u64(word);
}

void write_kbm(writer& out, const KbmSection& kbm) {
    out.string(kbm.name);
    out.bytes(kbm.dictionary);
    out.u32_map(kbm.features, [&](const std::vector<KbmFeature>& group) {
        out.seq(group, [&](const KbmFeature& feature) {
            out.u32(feature.lang);
            out.i32(feature.weight);
            write_class_set(out, feature.classes);
            out.optional(feature.debug_info, [&](const std::string& text) { out.string(text); });
        });
    });
    out.u32_map(kbm.pairs, [&](const std::string& text) { out.string(text); });
}

void write_appex(writer& out, const AppexSection& appex) {
    out.string(appex.name);
    out.bytes(appex.dictionary);
    out.u32_map(appex.groups, [&](const std::vector<std::uint32_t>& codes) {
        out.seq(codes, [&](std::uint32_t code) { out.u32(code); });
    });
}

void write_feats(writer& out, const FeatsSection& feats) {
    out.seq(feats.special, [&](const SpecialBehavior& special) {
        out.string(special.pattern);
        out.u32(special.rule);
    });
    out.seq(feats.app_names, [&](const std::string& name) { out.string(name); });
    // The five values are written with no count, because the reader expects exactly five.
    for (const std::uint32_t value : feats.values) out.u32(value);
}

void write_autocorrect(writer& out, const AutocorrectSection& autocorrect) {
    out.bytes(autocorrect.dictionary);
    out.u32_map(autocorrect.entries, [&](const AutocorrectEntry& entry) {
        out.string(entry.text);
        out.boolean(entry.first_flag);
        out.optional(entry.alt_text, [&](const std::string& text) { out.string(text); });
        out.boolean(entry.second_flag);
    });
}

}  // namespace

std::vector<std::uint8_t> encode_logos(const Logos& logos) {
    writer out;
    out.string(logos.version);
    out.optional(logos.kbm, [&](const KbmSection& kbm) { write_kbm(out, kbm); });
    out.optional(logos.appex, [&](const AppexSection& appex) { write_appex(out, appex); });
    out.optional(logos.feats, [&](const FeatsSection& feats) { write_feats(out, feats); });
    out.optional(logos.autocorrect, [&](const AutocorrectSection& autocorrect) { write_autocorrect(out, autocorrect); });
    return std::move(out).take();
}

}  // namespace core
