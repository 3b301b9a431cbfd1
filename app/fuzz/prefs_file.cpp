// Arbitrary bytes as the preferences file: loading, every getter and saving must never crash, and
// whatever was saved must load again as the same document.

#include "prefs/prefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// A folder of our own for one input, removed again at its end (libFuzzer may end the process
// without running static destructors, so nothing may outlive one input).
class WorkFolder {
public:
    WorkFolder()
    {
        static std::random_device random;
        // Every save flushes to the disk; in memory that costs nothing, so the fuzzer stays fast.
        std::error_code error;
        const auto base = std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                                           : std::filesystem::temp_directory_path();
        path_ = base / ("velmora-fuzz-prefs-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~WorkFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void write_file(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const WorkFolder folder;
    const std::filesystem::path input = folder.path() / "appconfig.json";
    write_file(input, data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);

    const sysutil::guid id{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    switcher::Prefs prefs(input.string(), [id] { return std::optional(id); });
    prefs.load();
    prefs.auto_enabled();
    prefs.singleshift_enabled();
    prefs.ai_enabled();
    prefs.has_singleshift_choice();
    prefs.last_version();
    prefs.is_update_declined("2026.09.24.1", "2026.10.01.1");
    prefs.install_id();
    prefs.is_update_declined(text, text);
    try {
        switcher::version_code(text);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    prefs.save();

    // The saved file is ours now and must load again as what was saved. Compared as text: a number
    // too large for a double was read as infinity and is written as null.
    switcher::Prefs again(input.string());
    again.load();
    if (again.document().dump() != prefs.document().dump())
        std::abort();

    // Ill-formed text from a setter must not stop a save either.
    prefs.set_update_declined(text, text);
    prefs.set_last_version(text);
    prefs.save();
    return 0;
}
