#pragma once
// The system-dependent steps of replace_file_contents, one implementation per platform
// (posix/replace_file_posix.cpp, windows/replace_file_windows.cpp).

#include <filesystem>
#include <string_view>

namespace sysutil::detail {

enum class new_file_result {
    written,     // created, every byte written and flushed to the disk, closed
    name_taken,  // a file of that name exists already; nothing was touched
    failed,      // the file could not be made complete; whatever was created is removed again
};

// Creates `file`, which must not exist yet, and writes `bytes` through to the disk.
new_file_result write_new_file(const std::filesystem::path& file, std::string_view bytes) noexcept;

// Puts the complete file `source` in place of `target` in one step, replacing it when present.
bool move_over(const std::filesystem::path& source, const std::filesystem::path& target) noexcept;

// Test seam: a hook called with the complete temporary file just before it replaces the target.
// Returning false abandons the replacement at that point, the way a crash or power cut there
// would (except that the temporary file is cleaned up). Null, the default, means no hook.
using before_replace_hook = bool (*)(const std::filesystem::path& temporary);
void set_before_replace_hook(before_replace_hook hook) noexcept;

}  // namespace sysutil::detail
