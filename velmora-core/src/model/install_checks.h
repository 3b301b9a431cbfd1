#pragma once
// What a decoded model must satisfy before the core installs it. Decoding checks the byte
// scheme; these check the sections' meaning as far as it can be judged without building the
// dictionaries (their images are checked when they are built).

#include "model/logos.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace core {

// A dictionary image shorter than this cannot hold a dictionary.
inline constexpr std::size_t min_dictionary_image_size = 4;

// The two language codes of a pairs text, viewing into that text.
struct pair_text_parts {
    std::string_view first;
    std::string_view second;
};

// Splits a pairs text such as "ru-en" at "-". Fails unless there are exactly two parts and
// neither is empty: an empty language code never names a language.
std::optional<pair_text_parts> split_pair_text(std::string_view text) noexcept;

// True when installation can go ahead: the kbm and appex sections are present, both dictionary
// images have at least min_dictionary_image_size bytes, and every pairs text splits. Otherwise
// the model is refused with InstallError::InvalidFormat; `reason`, when given, receives a short
// static text saying why.
bool is_installable(const Logos& logos, std::string_view* reason = nullptr) noexcept;

}  // namespace core
