#pragma once
// The model compiled into the program: data/model/model.kbm.zst, the stored (zstd-compressed)
// form. Read-only, valid for the whole process.

#include <cstdint>
#include <span>

namespace switcher::constants {

std::span<const std::uint8_t> embedded_model() noexcept;

}  // namespace switcher::constants
