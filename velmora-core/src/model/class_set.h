#pragma once
// The 512 flag bits a classifier feature carries.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace core {

// Written in front of every serialised ClassSet. The words are stored least significant bit
// first; a file whose tag differs was written with another bit order and is refused.
// Reader and writer both take the tag from here.
inline constexpr std::string_view class_set_order_tag = "lsb-first bit order";
static_assert(class_set_order_tag.size() == 19, "the serialised tag is exactly 19 bytes");

// Bit i lives in bit (i mod 32) of word (i div 32), which is also how the words are serialised.
class ClassSet {
public:
    static constexpr std::size_t bit_count = 512;
    static constexpr std::size_t word_bits = 32;
    static constexpr std::size_t word_count = bit_count / word_bits;
    using words_type = std::array<std::uint32_t, word_count>;

    constexpr ClassSet() noexcept = default;
    constexpr explicit ClassSet(const words_type& words) noexcept : words_(words) {}

    // The set holding exactly `bits`; indices past the end are ignored.
    static constexpr ClassSet of(std::initializer_list<std::size_t> bits) noexcept {
        ClassSet set;
        for (const std::size_t bit : bits) set.set(bit);
        return set;
    }

    // False for an index past the end.
    constexpr bool test(std::size_t i) const noexcept {
        return i < bit_count && ((words_[i / word_bits] >> (i % word_bits)) & 1u) != 0;
    }

    // Ignores an index past the end: the set has no room for it and no caller means it.
    constexpr void set(std::size_t i, bool value = true) noexcept {
        if (i >= bit_count) return;
        const std::uint32_t mask = std::uint32_t{1} << (i % word_bits);
        if (value) {
            words_[i / word_bits] |= mask;
        } else {
            words_[i / word_bits] &= ~mask;
        }
    }

    constexpr bool none() const noexcept {
        for (const std::uint32_t word : words_) {
            if (word != 0) return false;
        }
        return true;
    }

    constexpr const words_type& words() const noexcept { return words_; }

    friend constexpr bool operator==(const ClassSet&, const ClassSet&) noexcept = default;

private:
    words_type words_{};
};

}  // namespace core
