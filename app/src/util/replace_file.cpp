#include "util/replace_file.h"

#include "util/replace_file_steps.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>

namespace sysutil {
namespace {

std::atomic<detail::before_replace_hook> replace_hook{nullptr};

// Exclusive creation makes the name safe however it is chosen; the counter and the clock just make
// a clash (another save of this process, a leftover of a crashed run) unlikely.
std::filesystem::path temporary_name_for(const std::filesystem::path& target) {
    static std::atomic<std::uint32_t> counter{0};
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::filesystem::path name = target;
    name += ".tmp-" + std::to_string(counter.fetch_add(1)) + "-" + std::to_string(ticks & 0xFFFFFFFFu);
    return name;
}

bool replace_through(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    const detail::before_replace_hook hook = replace_hook.load();
    if (hook != nullptr && !hook(temporary)) return false;
    return detail::move_over(temporary, target);
}

}  // namespace

bool replace_file_contents(const std::filesystem::path& target, std::string_view bytes) {
    constexpr int attempts = 8;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::filesystem::path temporary;
        try {
            temporary = temporary_name_for(target);
        } catch (...) {
            return false;  // out of memory for a file name: the target is untouched
        }
        switch (detail::write_new_file(temporary, bytes)) {
        case detail::new_file_result::name_taken:
            continue;
        case detail::new_file_result::failed:
            return false;
        case detail::new_file_result::written:
            break;
        }
        bool replaced = false;
        try {
            replaced = replace_through(temporary, target);
        } catch (...) {
        }
        if (!replaced) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
        return replaced;
    }
    return false;
}

namespace detail {

void set_before_replace_hook(before_replace_hook hook) noexcept {
    replace_hook.store(hook);
}

}  // namespace detail
}  // namespace sysutil
