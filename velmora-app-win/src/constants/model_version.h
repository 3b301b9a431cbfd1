#pragma once
// A model's or the program's version date and build, "YYYY.MM.DD.N". Downloaded models carry one
// in their header; a download is installed only when it is newer than the running program.

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace switcher {

struct ModelVersion {
    std::uint32_t year = 0;
    std::uint32_t month = 0;
    std::uint32_t day = 0;
    std::uint32_t build = 1;

    // Compares year, month, day, build in that order.
    friend auto operator<=>(const ModelVersion&, const ModelVersion&) = default;
};

// Reads "2026.09.24.1": white space trimmed at both ends, parts split at ".", each an unsigned
// decimal number with an optional leading "+". Valid when year, month (1-12) and day (1-31) are
// present and numeric; a build that is missing, not a number or 0 reads as 1. Parts after the
// fourth are ignored.
std::optional<ModelVersion> parse_model_version(std::string_view text) noexcept;

}  // namespace switcher
