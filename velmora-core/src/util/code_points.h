#pragma once
// Walking UTF-8 text one code point at a time.
//
// Meant for text that has passed aux::is_valid_utf8. Bytes that do not form a well-formed
// sequence are still walked safely: each such byte is one step of its own that yields
// U+FFFD, so a loop always ends and never reads outside the view.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace aux {

inline constexpr char32_t replacement_character = U'\uFFFD';

// A byte that continues a UTF-8 sequence (10xxxxxx) and can start none.
constexpr bool is_continuation_byte(std::uint8_t byte) noexcept { return (byte & 0xC0) == 0x80; }

// One decoded step: the code point and the bytes it took (1 to 4; 1 for an invalid byte).
struct decoded_char {
    char32_t value;
    std::size_t length;
};

// Decodes the sequence at the start of `text`, which must not be empty.
decoded_char decode_first_char(std::string_view text) noexcept;

// Decodes the sequence that ends `text`, which must not be empty; an invalid tail decodes as
// U+FFFD of length 1, the same step the forward walk would make over that last byte.
decoded_char decode_last_char(std::string_view text) noexcept;

// Forward iterator over the code points of a UTF-8 view; offset() is the byte index of the
// current code point.
class code_point_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char32_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const char32_t*;
    using reference = char32_t;

    code_point_iterator() noexcept = default;
    code_point_iterator(std::string_view text, std::size_t offset) noexcept : text_(text), offset_(offset) { load(); }

    char32_t operator*() const noexcept { return current_.value; }
    std::size_t offset() const noexcept { return offset_; }
    // Bytes of the current code point in the text (one byte for an invalid sequence).
    std::string_view bytes() const noexcept { return text_.substr(offset_, current_.length); }

    code_point_iterator& operator++() noexcept {
        offset_ += current_.length;
        load();
        return *this;
    }
    code_point_iterator operator++(int) noexcept {
        code_point_iterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const code_point_iterator& a, const code_point_iterator& b) noexcept {
        return a.offset_ == b.offset_;
    }

private:
    void load() noexcept {
        if (offset_ >= text_.size()) {
            current_ = {0, 0};
        } else if (static_cast<unsigned char>(text_[offset_]) < 0x80) {
            current_ = {static_cast<char32_t>(text_[offset_]), 1};
        } else {
            current_ = decode_first_char(text_.substr(offset_));
        }
    }

    std::string_view text_;
    std::size_t offset_ = 0;
    decoded_char current_{0, 0};
};

// The code points of a UTF-8 view as a range: for (char32_t c : code_points(text)).
class code_points {
public:
    explicit code_points(std::string_view text) noexcept : text_(text) {}
    code_point_iterator begin() const noexcept { return {text_, 0}; }
    code_point_iterator end() const noexcept { return {text_, text_.size()}; }

private:
    std::string_view text_;
};

// Appends the UTF-8 form of `c`; a surrogate or a value past U+10FFFF appends U+FFFD.
void append_utf8(std::string& out, char32_t c);

}  // namespace aux
