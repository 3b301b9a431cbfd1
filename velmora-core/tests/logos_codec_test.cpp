/*
 * Tests the Logos record codec from several sides. A round trip makes the encoder and decoder
 * check each other, and a hand-built byte sequence pins the exact layout: little-endian integers,
 * strings as a u64 length plus bytes, and option tags of 0 or 1. Other tests patch a valid encoded
 * sample, locating fields by searching for strings known to be in it and overwriting with put_u32
 * and put_u64. Patched samples show that a repeated map key keeps the later value, that each
 * validation rule fails the whole decode with its own reason, and that invalid UTF-8 is refused in
 * every string field. The ClassSet bit layout is tested separately.
 */
#include "logos_sample_model.h"
#include "model/logos_decoder.h"
#include "model/logos_encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <limits>
#include <string>
#include <vector>

namespace {

using core::ClassSet;
using core::Logos;
using logos_test::offset_of;
using logos_test::put_u32;
using logos_test::put_u64;
using logos_test::sample_logos;

using bytes_t = std::vector<std::uint8_t>;

// ---- Round trip: the decoder is the encoder's oracle and the other way round.

struct RoundTripCase {
    const char* what;
    // This builds a fresh record for each run, so one case cannot change another's input.
    std::function<Logos()> make;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.what; }

class LogosRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(LogosRoundTrip, DecodesBackToTheSameRecord) {
    const Logos original = GetParam().make();
    const bytes_t bytes = core::encode_logos(original);
    core::decode_failure failure;
    const std::optional<Logos> decoded = core::decode_logos(bytes, &failure);
    ASSERT_TRUE(decoded) << failure.reason << " at " << failure.offset;
    EXPECT_EQ(*decoded, original);
    // Re-encoding the decoded record must give the same bytes, which catches a decoder that drops
    // or reorders what the encoder wrote.
    EXPECT_EQ(core::encode_logos(*decoded), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogosRoundTrip,
    testing::Values(
        RoundTripCase{"only a version", [] { return Logos{"", {}, {}, {}, {}}; }},
        RoundTripCase{"every section", [] { return sample_logos(); }},
        RoundTripCase{"feats and autocorrect absent",
                      [] {
                          Logos logos = sample_logos();
                          logos.feats.reset();
                          logos.autocorrect.reset();
                          return logos;
                      }},
        RoundTripCase{"smallest elements of every kind",
                      [] {
                          // Each element as small as the format allows: the decoder's count
                          // checks must still accept them.
                          Logos logos;
                          logos.kbm.emplace().features = {{0, {}}, {1, {core::KbmFeature{}}}};
                          logos.kbm->pairs = {{0, ""}};
                          logos.appex.emplace().groups = {{0, {}}, {1, {0}}};
                          logos.feats.emplace().special = {{"", 0}};
                          logos.feats->app_names = {""};
                          logos.autocorrect.emplace().entries = {{0, core::AutocorrectEntry{}}};
                          return logos;
                      }},
        RoundTripCase{"extreme numbers and full class sets",
                      [] {
                          Logos logos = sample_logos();
                          ClassSet all;
                          for (std::size_t i = 0; i < ClassSet::bit_count; ++i) all.set(i);
                          const auto max_u32 = std::numeric_limits<std::uint32_t>::max();
                          logos.kbm->features[max_u32] = {
                              core::KbmFeature{max_u32, std::numeric_limits<std::int32_t>::min(), all, ""},
                              core::KbmFeature{0, std::numeric_limits<std::int32_t>::max(), {}, std::nullopt}};
                          logos.appex->groups[max_u32] = {max_u32, 0};
                          // Writing 0x80000000 checks that a set top bit survives as an unsigned
                          // value.
                          logos.feats->values = {0, max_u32, 1, max_u32 - 1, 0x80000000u};
                          // Empty texts next to true flags show that an empty string is kept, not
                          // treated as absent.
                          logos.autocorrect->entries[max_u32] = {"", true, "", true};
                          return logos;
                      }},
        RoundTripCase{"large dictionary images", [] {
                          Logos logos = sample_logos();
                          // 70000 is more than 65535, so a length kept in 16 bits would fail here.
                          logos.kbm->dictionary.assign(70000, 0xAB);
                          logos.appex->dictionary.assign(300, 0);
                          logos.autocorrect->dictionary.assign(5000, 0xFF);
                          return logos;
                      }}));

// ---- The exact byte scheme, assembled by hand so that a fault shared by reader and writer
// (byte order, field order, bit order) still shows.

struct byte_builder {
    // Each helper appends low byte first and returns the builder so that calls chain; text writes
    // a u64 length, then the raw bytes.
    bytes_t out;
    byte_builder& u8(std::uint8_t v) { out.push_back(v); return *this; }
    byte_builder& u32(std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); return *this; }
    byte_builder& u64(std::uint64_t v) { for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); return *this; }
    byte_builder& text(std::string_view t) { u64(t.size()); out.insert(out.end(), t.begin(), t.end()); return *this; }
};

TEST(LogosCodec, WritesTheDocumentedByteScheme) {
    Logos logos;
    logos.version = "1";
    core::KbmSection& kbm = logos.kbm.emplace();
    kbm.dictionary = {0xAA};
    kbm.features[7] = {core::KbmFeature{2, -2, ClassSet::of({0, 33}), std::nullopt}};
    kbm.pairs[2] = "el-en";
    core::AutocorrectSection& autocorrect = logos.autocorrect.emplace();
    autocorrect.entries[0x01020304] = core::AutocorrectEntry{"x", true, "y", false};

    byte_builder expected;
    expected.text("1").u8(1);                          // version, kbm present
    expected.text("").u64(1).u8(0xAA);                 // name, dictionary
    expected.u64(1).u32(7).u64(1);                     // one group 7 with one feature
    // -2 is written as its two's-complement 32-bit form.
    expected.u32(2).u32(0xFFFFFFFEu);                  // lang, weight -2
    // The class set: the 19-byte order tag, word width 32, head 0, and a bit count of 512, which
    // makes 512 / 32 = 16 words, each written as a u64.
    expected.text("lsb-first bit order").u8(32).u8(0).u64(512);
    expected.u64(1).u64(2);                            // bit 0 in word 0, bit 33 in word 1
    for (int i = 2; i < 16; ++i) expected.u64(0);
    expected.u8(0);                                    // no debug_info
    expected.u64(1).u32(2).text("el-en");              // pairs
    expected.u8(0).u8(0).u8(1);                        // no appex, no feats, autocorrect
    // The autocorrect entry: key 0x01020304, "x", flag 1, an option tag 1 before "y", then flag 0.
    expected.u64(0).u64(1).u32(0x01020304).text("x").u8(1).u8(1).text("y").u8(0);

    EXPECT_EQ(core::encode_logos(logos), expected.out);
    const auto decoded = core::decode_logos(expected.out);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, logos);
}

TEST(LogosCodec, KbmFeatureTakes174BytesWithoutDebugInfo) {
    Logos one;
    one.kbm.emplace().features[0] = {core::KbmFeature{1, 2, ClassSet::of({3}), std::nullopt}};
    Logos two = one;
    two.kbm->features[0].push_back(one.kbm->features[0][0]);
    Logos with_debug = two;
    with_debug.kbm->features[0][1].debug_info = "abc";

    // A feature is lang 4 + weight 4 + class set 165 (8 + 19 tag + 1 + 1 + 8 + 16 * 8) + the
    // debug_info tag 1 = 174 bytes. Adding "abc" adds its u64 length and 3 bytes.
    EXPECT_EQ(core::encode_logos(two).size() - core::encode_logos(one).size(), 174u);
    EXPECT_EQ(core::encode_logos(with_debug).size() - core::encode_logos(two).size(), 8u + 3u);
}

TEST(LogosCodec, IgnoresBytesAfterTheLastField) {
    bytes_t bytes = core::encode_logos(sample_logos());
    // The decoder stops after the last field and accepts whatever follows.
    bytes.insert(bytes.end(), {0xFF, 0x00, 0x02, 0xC0});
    const auto decoded = core::decode_logos(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, sample_logos());
}

// ---- A key that repeats in a map keeps the later value.

struct RepeatedKeyCase {
    const char* what;
    std::function<void(bytes_t&)> repeat_key;
    std::function<void(Logos&)> expect;
};

void PrintTo(const RepeatedKeyCase& c, std::ostream* os) { *os << c.what; }

class LogosRepeatedKey : public testing::TestWithParam<RepeatedKeyCase> {};

TEST_P(LogosRepeatedKey, KeepsTheLaterValue) {
    bytes_t bytes = core::encode_logos(sample_logos());
    GetParam().repeat_key(bytes);
    Logos expected = sample_logos();
    GetParam().expect(expected);
    const auto decoded = core::decode_logos(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, expected);
}

// Each case rewrites a key in the encoded sample to equal a key already read from the same map, so
// the decoder meets it twice; the expectation edits the sample record to match.
INSTANTIATE_TEST_SUITE_P(
    Table, LogosRepeatedKey,
    testing::Values(
        RepeatedKeyCase{"pairs: key 1 rewritten to 0",
                        [](bytes_t& b) { put_u32(b, offset_of(b, "el-en") - 12, 0); },
                        [](Logos& l) { l.kbm->pairs = {{0, "el-en"}, {2, "ru-de"}}; }},
        RepeatedKeyCase{"features: the empty group 9 rewritten to 3",
                        [](bytes_t& b) {
                            // Before "ru-en" come its u32 key and the u64 length, so this is the
                            // pairs count; the 8 bytes before that are the empty group 9's feature
                            // count, and the 4 before those are its key.
                            const std::size_t pairs_count = offset_of(b, "ru-en") - 12 - 8;
                            // Group 9 now repeats group 3's key, and being read later, its empty
                            // list replaces group 3's features.
                            put_u32(b, pairs_count - 8 - 4, 3);
                        },
                        [](Logos& l) { l.kbm->features = {{3, {}}}; }},
        RepeatedKeyCase{"autocorrect entries: key 2 rewritten to 1",
                        [](bytes_t& b) { put_u32(b, offset_of(b, "recieve") - 12, 1); },
                        [](Logos& l) { l.autocorrect->entries.erase(2); l.autocorrect->entries[1] = {"recieve", false, "alt-text", true}; }}));

// ---- Every validation rule, each shown on the otherwise valid sample.

struct RejectCase {
    const char* what;
    std::function<void(bytes_t&)> damage;
    std::string_view reason;
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.what; }

class LogosRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(LogosRejects, WholeDecodeFails) {
    bytes_t bytes = core::encode_logos(sample_logos());
    GetParam().damage(bytes);
    core::decode_failure failure;
    EXPECT_FALSE(core::decode_logos(bytes, &failure));
    // The reason must match exactly, so a decode that fails for some other cause does not pass.
    EXPECT_EQ(failure.reason, GetParam().reason);
}

// The offset lands on the width byte just after the first 19-byte order tag. From there, +1 is the
// head, +2 the u64 bit count, and +10 the first word.
std::size_t class_set_end_of_tag(const bytes_t& b) { return offset_of(b, core::class_set_order_tag) + 19; }

constexpr std::uint64_t two_to_32 = std::uint64_t{1} << 32;

// Offsets come from the byte scheme. Byte 20 is the kbm option tag after the version's 8-byte
// length and its 12 bytes. The debug_info tag follows the 10 header bytes and 128 word bytes.
// Adding 174 moves to the same place in the next feature, because the first feature has no
// debug_info.
INSTANTIATE_TEST_SUITE_P(
    Table, LogosRejects,
    testing::Values(
        RejectCase{"version length 2^32", [](bytes_t& b) { put_u64(b, 0, two_to_32); }, "length or count of 2^32 or more"},
        RejectCase{"version length past the end", [](bytes_t& b) { put_u64(b, 0, b.size()); }, "read past the end"},
        RejectCase{"huge group count in a tiny buffer",
                   [](bytes_t& b) { put_u64(b, offset_of(b, "kbm-label") + 9 + 8 + 5, two_to_32 - 1); },
                   "count larger than the bytes left can hold"},
        RejectCase{"huge behaviour code count",
                   [](bytes_t& b) { put_u64(b, offset_of(b, "appex-label") + 11 + 8 + 6 + 8 + 4, two_to_32 - 1); },
                   "count larger than the bytes left can hold"},
        RejectCase{"kbm option tag 2", [](bytes_t& b) { b.at(20) = 2; }, "option tag other than 0 or 1"},
        RejectCase{"debug_info option tag 0xFF",
                   [](bytes_t& b) { b.at(class_set_end_of_tag(b) + 10 + 128) = 0xFF; }, "option tag other than 0 or 1"},
        RejectCase{"first_flag 2", [](bytes_t& b) { b.at(offset_of(b, "teh-fix") + 7) = 2; }, "bool other than 0 or 1"},
        RejectCase{"second_flag 0xFF", [](bytes_t& b) { b.at(offset_of(b, "teh-fix") + 9) = 0xFF; }, "bool other than 0 or 1"},
        RejectCase{"class set tag changed",
                   [](bytes_t& b) { b.at(offset_of(b, core::class_set_order_tag)) ^= 1; }, "class set order tag"},
        RejectCase{"class set tag length 18",
                   [](bytes_t& b) { put_u64(b, offset_of(b, core::class_set_order_tag) - 8, 18); }, "class set order tag"},
        RejectCase{"class set width 64", [](bytes_t& b) { b.at(class_set_end_of_tag(b)) = 64; }, "class set word width"},
        RejectCase{"class set head 1", [](bytes_t& b) { b.at(class_set_end_of_tag(b) + 1) = 1; }, "class set head"},
        RejectCase{"class set bit count 511",
                   [](bytes_t& b) { put_u64(b, class_set_end_of_tag(b) + 2, 511); }, "class set bit count"},
        RejectCase{"class set first word 2^32",
                   [](bytes_t& b) { put_u64(b, class_set_end_of_tag(b) + 10, two_to_32); }, "class set word of 2^32 or more"},
        RejectCase{"second feature's last word 2^32 + 1",
                   [](bytes_t& b) { put_u64(b, class_set_end_of_tag(b) + 174 + 10 + 15 * 8, two_to_32 + 1); },
                   "class set word of 2^32 or more"}));

// ---- Invalid UTF-8 is refused in every string field.

class LogosRejectsInvalidUtf8 : public testing::TestWithParam<std::string_view> {};

TEST_P(LogosRejectsInvalidUtf8, InEachStringField) {
    bytes_t bytes = core::encode_logos(sample_logos());
    bytes.at(offset_of(bytes, GetParam()) + 1) = 0xC0;  // a lead byte that only starts overlong forms
    core::decode_failure failure;
    EXPECT_FALSE(core::decode_logos(bytes, &failure));
    EXPECT_EQ(failure.reason, "invalid UTF-8 in a string");
}

INSTANTIATE_TEST_SUITE_P(Table, LogosRejectsInvalidUtf8,
                         testing::Values("2025.01.04.1", "kbm-label", "dbg-", "ru-en", "appex-label", "safari.app",
                                         "zenterm", "teh-fix", "alt-text"));

// Dictionary bytes are not checked as UTF-8, so bytes that would fail in a string field decode
// unchanged.
TEST(LogosCodec, DictionaryBytesNeedNotBeText) {
    Logos logos = sample_logos();
    logos.kbm->dictionary = {0xC0, 0xFF, 0x80, 0x00};
    const auto decoded = core::decode_logos(core::encode_logos(logos));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, logos);
}

TEST(LogosClassSet, BitsMapToWordsLeastSignificantFirst) {
    // Bit i lives in word i / 32 at position i % 32: bits 0 and 31 give 0x80000001 in word 0, bit
    // 32 gives 1 in word 1, and bit 511 gives the top bit of word 15. Bit 512 lies past the 512
    // bits and changes no word.
    ClassSet set = ClassSet::of({0, 31, 32, 511, 512});
    EXPECT_EQ(set.words()[0], 0x80000001u);
    EXPECT_EQ(set.words()[1], 1u);
    EXPECT_EQ(set.words()[15], 0x80000000u);
    EXPECT_TRUE(set.test(511));
    EXPECT_FALSE(set.test(512));
    EXPECT_FALSE(set.test(1));
    set.set(31, false);
    EXPECT_EQ(set.words()[0], 1u);
    EXPECT_EQ(set, ClassSet::of({0, 32, 511}));
    EXPECT_TRUE(ClassSet{}.none());
    EXPECT_FALSE(set.none());
}

}  // namespace
