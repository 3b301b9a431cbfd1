#include "util/replace_file_steps.h"

#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <unistd.h>

namespace sysutil::detail {
namespace {

bool write_all(int descriptor, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The rename itself is only durable once the folder's entry list has reached the disk.
void flush_folder_of(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

new_file_result write_new_file(const std::filesystem::path& file, std::string_view bytes) noexcept {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno == EEXIST ? new_file_result::name_taken : new_file_result::failed;
    bool complete = write_all(descriptor, bytes) && ::fsync(descriptor) == 0;
    complete = ::close(descriptor) == 0 && complete;
    if (complete) return new_file_result::written;
    ::unlink(file.c_str());
    return new_file_result::failed;
}

bool move_over(const std::filesystem::path& source, const std::filesystem::path& target) noexcept {
    if (::rename(source.c_str(), target.c_str()) != 0) return false;
    try {
        flush_folder_of(target);
    } catch (...) {
        // The file is in place; only its durability across a power cut is in doubt.
    }
    return true;
}

}  // namespace sysutil::detail
