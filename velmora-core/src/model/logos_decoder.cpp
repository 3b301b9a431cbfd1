/*
 * Reads the uncompressed model bytes into a Logos record with a bounds-checked cursor. The reader
 * class holds the position and the first fault, and the read_* functions follow the record's field
 * order. Each of them stops at the first false, so a fault propagates up through the && chains.
 * decode_logos wraps all this, turning a thrown allocation failure into a fault and reporting the
 * offset and reason.
 */
#include "model/logos_decoder.h"

#include "model/logos_wire.h"
#include "util/utf8.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace core {

namespace {

using namespace logos_wire;

// Smallest encoded size of each element that a count announces. A count is held against the
// bytes left before anything is allocated for it, so a forged count costs nothing. These are
// lower bounds: with an element that small the count is still accepted.
constexpr std::size_t min_string_size = length_size;
// A ClassSet on disk is the tag's 8-byte length and its 19 bytes, the width and head bytes, the
// 8-byte bit count, and 16 words of 8 bytes each: 8 + 19 + 1 + 1 + 8 + 128 = 165 bytes.
constexpr std::size_t class_set_size =
    length_size + class_set_order_tag.size() + 1 + 1 + 8 + ClassSet::word_count * 8;
// lang and weight take 4 bytes each, then come the 165-byte class set and the one-byte option tag
// of an absent debug_info: 4 + 4 + 165 + 1 = 174.
constexpr std::size_t min_kbm_feature_size = u32_size + u32_size + class_set_size + 1;
static_assert(min_kbm_feature_size == 174, "a KbmFeature without debug_info takes 174 bytes");
constexpr std::size_t min_seq_entry_size = u32_size + length_size;       // key, empty sequence
constexpr std::size_t min_string_entry_size = u32_size + min_string_size;  // key, empty text
constexpr std::size_t min_special_size = min_string_size + u32_size;
constexpr std::size_t min_autocorrect_entry_size = u32_size + min_string_size + 1 + 1 + 1;

// A forward-only cursor over the input. Every read either advances past exactly the bytes it used
// or fails, and callers stop at the first failure.
class reader {
public:
    explicit reader(std::span<const std::uint8_t> bytes) noexcept : bytes_(bytes) {}

    std::string_view reason() const noexcept { return reason_; }

    // Only the first fault is kept, with the position it was found at, so a later call such as the
    // out-of-memory one in decode_logos keeps the earlier reason. It always returns false, so
    // callers can write return fail(...).
    bool fail(std::string_view why) noexcept {
        if (reason_.empty()) {
            reason_ = why;
            fault_at_ = pos_;
        }
        return false;
    }
    std::size_t fault_offset() const noexcept { return fault_at_; }

    bool u8(std::uint8_t& out) noexcept {
        const std::uint8_t* p = nullptr;
        if (!take(1, p)) return false;
        out = *p;
        return true;
    }

    bool boolean(bool& out) noexcept {
        std::uint8_t byte = 0;
        if (!u8(byte)) return false;
        if (byte > 1) return fail("bool other than 0 or 1");
        out = byte == 1;
        return true;
    }

    bool u32(std::uint32_t& out) noexcept {
        const std::uint8_t* p = nullptr;
        if (!take(4, p)) return false;
        out = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
              static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        return true;
    }

    bool i32(std::int32_t& out) noexcept {
        std::uint32_t raw = 0;
        if (!u32(raw)) return false;
        out = static_cast<std::int32_t>(raw);  // two's complement, well defined since C++20
        return true;
    }

    bool u64(std::uint64_t& out) noexcept {
        const std::uint8_t* p = nullptr;
        if (!take(8, p)) return false;
        out = 0;
        // Builds the value from the last byte down, so the input is read as little-endian, as in
        // u32.
        for (int i = 7; i >= 0; --i) out = out << 8 | p[i];
        return true;
    }

    // A length or count; below 2^32, so it fits size_t on 32-bit targets too.
    bool length(std::size_t& out) noexcept {
        std::uint64_t value = 0;
        if (!u64(value)) return false;
        // The limit is checked on the 64-bit value before narrowing, so a value such as 2^32 is
        // refused rather than wrapped.
        if (value >= length_limit) return fail("length or count of 2^32 or more");
        out = static_cast<std::size_t>(value);
        return true;
    }

    // A count of elements that take at least `min_element_size` bytes each.
    bool count(std::size_t& out, std::size_t min_element_size) noexcept {
        // For example, a count of 1000 KbmFeatures needs at least 174000 bytes left; with fewer,
        // the count is refused before seq reserves anything.
        if (!length(out)) return false;
        // count < 2^32 and the sizes are small, so the product cannot overflow 64 bits.
        if (static_cast<std::uint64_t>(out) * min_element_size > remaining()) {
            return fail("count larger than the bytes left can hold");
        }
        return true;
    }

    bool string(std::string& out) {
        std::size_t size = 0;
        const std::uint8_t* p = nullptr;
        // take checks the length against the bytes left before anything is copied, and out is
        // assigned only after the UTF-8 check, so a refused string leaves out unchanged.
        if (!length(size) || !take(size, p)) return false;
        const std::string_view text(reinterpret_cast<const char*>(p), size);
        if (!aux::is_valid_utf8(text)) return fail("invalid UTF-8 in a string");
        out.assign(text);
        return true;
    }

    bool bytes(std::vector<std::uint8_t>& out) {
        std::size_t size = 0;
        const std::uint8_t* p = nullptr;
        if (!length(size) || !take(size, p)) return false;
        out.assign(p, p + size);
        return true;
    }

    // Exactly `expected`, with its length in front.
    bool fixed_text(std::string_view expected, std::string_view why) noexcept {
        std::size_t size = 0;
        const std::uint8_t* p = nullptr;
        if (!length(size)) return false;
        // The length is compared before take, so a wrong length is reported as `why` instead of as
        // a read past the end.
        if (size != expected.size()) return fail(why);
        if (!take(size, p)) return false;
        if (!std::equal(expected.begin(), expected.end(), p)) return fail(why);
        return true;
    }

    template <class T, class ReadValue>
    bool optional(std::optional<T>& out, ReadValue read_value) {
        std::uint8_t tag = 0;
        if (!u8(tag)) return false;
        if (tag == 0) {
            out.reset();
            return true;
        }
        if (tag != 1) return fail("option tag other than 0 or 1");
        // The value is emplaced empty and filled in place; on failure the partial value stays, but
        // decode_logos discards the whole record.
        return read_value(out.emplace());
    }

    template <class T, class ReadElement>
    bool seq(std::vector<T>& out, std::size_t min_element_size, ReadElement read_element) {
        std::size_t n = 0;
        if (!count(n, min_element_size)) return false;
        out.clear();
        // The reservation is bounded by the input size, because count has already shown that n
        // elements of at least min_element_size bytes fit in the bytes left.
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (!read_element(out.emplace_back())) return false;
        }
        return true;
    }

    template <class V, class ReadValue>
    bool u32_map(std::map<std::uint32_t, V>& out, std::size_t min_entry_size, ReadValue read_value) {
        std::size_t n = 0;
        if (!count(n, min_entry_size)) return false;
        out.clear();
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t key = 0;
            // Each value is read into a fresh local before insertion, so a repeated key replaces
            // the whole earlier value instead of being merged into it.
            V value{};
            if (!u32(key) || !read_value(value)) return false;
            out.insert_or_assign(key, std::move(value));  // a repeated key: the later value wins
        }
        return true;
    }

private:
    std::size_t remaining() const noexcept { return bytes_.size() - pos_; }

    bool take(std::size_t size, const std::uint8_t*& out) noexcept {
        if (size > remaining()) return fail("read past the end");
        out = bytes_.data() + pos_;
        pos_ += size;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string_view reason_;
    std::size_t fault_at_ = 0;
};

// Every header field must equal the fixed value shared with the writer, so a set with another tag,
// width, head or bit count is refused rather than reinterpreted.
bool read_class_set(reader& in, ClassSet& out) {
    if (!in.fixed_text(class_set_order_tag, "class set order tag")) return false;
    std::uint8_t width = 0;
    std::uint8_t head = 0;
    std::uint64_t bits = 0;
    if (!in.u8(width)) return false;
    if (width != class_set_word_width) return in.fail("class set word width");
    if (!in.u8(head)) return false;
    if (head != class_set_head) return in.fail("class set head");
    if (!in.u64(bits)) return false;
    if (bits != class_set_bits) return in.fail("class set bit count");
    ClassSet::words_type words{};
    for (std::uint32_t& word : words) {
        std::uint64_t value = 0;
        if (!in.u64(value)) return false;
        // Each 32-bit word is stored in 8 bytes, so the upper half must be zero.
        if (value > 0xFFFF'FFFFu) return in.fail("class set word of 2^32 or more");
        word = static_cast<std::uint32_t>(value);
    }
    out = ClassSet(words);
    return true;
}

bool read_kbm_feature(reader& in, KbmFeature& out) {
    return in.u32(out.lang) && in.i32(out.weight) && read_class_set(in, out.classes) &&
           in.optional(out.debug_info, [&](std::string& text) { return in.string(text); });
}

// Each features entry holds a sequence, so the entry minimum is the key plus an empty sequence's
// length.
bool read_kbm(reader& in, KbmSection& out) {
    return in.string(out.name) && in.bytes(out.dictionary) &&
           in.u32_map(out.features, min_seq_entry_size,
                      [&](std::vector<KbmFeature>& group) {
                          return in.seq(group, min_kbm_feature_size,
                                        [&](KbmFeature& feature) { return read_kbm_feature(in, feature); });
                      }) &&
           in.u32_map(out.pairs, min_string_entry_size, [&](std::string& text) { return in.string(text); });
}

bool read_appex(reader& in, AppexSection& out) {
    return in.string(out.name) && in.bytes(out.dictionary) &&
           in.u32_map(out.groups, min_seq_entry_size, [&](std::vector<std::uint32_t>& codes) {
               return in.seq(codes, u32_size, [&](std::uint32_t& code) { return in.u32(code); });
           });
}

bool read_feats(reader& in, FeatsSection& out) {
    if (!in.seq(out.special, min_special_size,
                [&](SpecialBehavior& special) { return in.string(special.pattern) && in.u32(special.rule); })) {
        return false;
    }
    if (!in.seq(out.app_names, min_string_size, [&](std::string& name) { return in.string(name); })) return false;
    // The five values have no count in front: exactly five u32s follow.
    for (std::uint32_t& value : out.values) {
        if (!in.u32(value)) return false;
    }
    return true;
}

bool read_autocorrect_entry(reader& in, AutocorrectEntry& out) {
    return in.string(out.text) && in.boolean(out.first_flag) &&
           in.optional(out.alt_text, [&](std::string& text) { return in.string(text); }) &&
           in.boolean(out.second_flag);
}

bool read_autocorrect(reader& in, AutocorrectSection& out) {
    return in.bytes(out.dictionary) &&
           in.u32_map(out.entries, min_autocorrect_entry_size,
                      [&](AutocorrectEntry& entry) { return read_autocorrect_entry(in, entry); });
}

// The four sections follow the version, each behind a one-byte option tag, in this fixed order.
bool read_logos(reader& in, Logos& out) {
    return in.string(out.version) &&
           in.optional(out.kbm, [&](KbmSection& section) { return read_kbm(in, section); }) &&
           in.optional(out.appex, [&](AppexSection& section) { return read_appex(in, section); }) &&
           in.optional(out.feats, [&](FeatsSection& section) { return read_feats(in, section); }) &&
           in.optional(out.autocorrect, [&](AutocorrectSection& section) { return read_autocorrect(in, section); });
}

}  // namespace

std::optional<Logos> decode_logos(std::span<const std::uint8_t> bytes, decode_failure* failure) noexcept {
    // The reader is declared outside the try block so that the catch can still record the fault
    // and its offset.
    reader in(bytes);
    try {
        Logos logos;
        // Nothing after the last field is looked at, so trailing bytes do not fail the decode.
        if (read_logos(in, logos)) return logos;
    } catch (const std::exception&) {
        // Only allocation can throw here, and every allocation is bounded by the input size.
        in.fail("out of memory");
    }
    if (failure != nullptr) *failure = decode_failure{in.fault_offset(), in.reason()};
    return std::nullopt;
}

}  // namespace core
