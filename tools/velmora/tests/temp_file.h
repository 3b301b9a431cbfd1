#pragma once
// A file in the temporary folder that is removed with the object.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace cli_test {

class TempFile {
public:
    explicit TempFile(const std::vector<std::uint8_t>& bytes) {
        // Random: ctest runs the cases as parallel processes.
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("velmora-cli-test-" + std::to_string(random()) + "-" + std::to_string(random()) + ".kbm");
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace cli_test
