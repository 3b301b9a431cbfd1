#pragma once
// Replacing a file's contents so that a crash, a power cut or a full disk never leaves it half
// written: the bytes go to a temporary file in the same folder, which then replaces the target in
// one step. Readers see either the old file or the new one.

#include <filesystem>
#include <string_view>

namespace sysutil {

// Writes `bytes` as the new contents of `target` (created when absent). Returns false when any
// step failed; the target then still holds its previous contents and no temporary file is left.
bool replace_file_contents(const std::filesystem::path& target, std::string_view bytes);

}  // namespace sysutil
