#include "constants/model_version.h"

#include <charconv>
#include <limits>

namespace switcher {
namespace {

bool is_space(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) noexcept {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::uint32_t> unsigned_part(std::string_view part) noexcept {
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty()) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ModelVersion> parse_model_version(std::string_view text) noexcept {
    text = trimmed(text);
    std::optional<std::uint32_t> parts[4];
    std::size_t count = 0;
    while (count < 4) {
        const std::size_t dot = text.find('.');
        parts[count++] = unsigned_part(text.substr(0, dot));
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (count < 3 || !parts[0] || !parts[1] || !parts[2]) return std::nullopt;
    if (*parts[1] < 1 || *parts[1] > 12 || *parts[2] < 1 || *parts[2] > 31) return std::nullopt;
    ModelVersion version{*parts[0], *parts[1], *parts[2], 1};
    if (count == 4 && parts[3] && *parts[3] != 0) version.build = *parts[3];
    return version;
}

}  // namespace switcher
