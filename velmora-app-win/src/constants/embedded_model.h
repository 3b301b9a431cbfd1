#pragma once
// The model compiled into the program: the stored (zstd-compressed) form of
// data/model/model.kbm. Read-only, valid for the whole process.

#include <cstdint>
#include <span>

namespace switcher::constants {

std::span<const std::uint8_t> embedded_model() noexcept;

}  // namespace switcher::constants
