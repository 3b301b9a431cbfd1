#include "util/replace_file_steps.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>

namespace sysutil::detail {
namespace {

bool write_all(HANDLE file, std::string_view bytes) {
    constexpr std::size_t chunk = 1u << 30;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto wanted = static_cast<DWORD>(std::min(bytes.size() - done, chunk));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, wanted, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

}  // namespace

new_file_result write_new_file(const std::filesystem::path& file, std::string_view bytes) noexcept {
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? new_file_result::name_taken
                                                                           : new_file_result::failed;
    }
    bool complete = write_all(handle, bytes) && FlushFileBuffers(handle);
    complete = CloseHandle(handle) && complete;
    if (complete) return new_file_result::written;
    DeleteFileW(file.c_str());
    return new_file_result::failed;
}

bool move_over(const std::filesystem::path& source, const std::filesystem::path& target) noexcept {
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace sysutil::detail
