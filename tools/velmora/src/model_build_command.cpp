#include "model_build_command.h"

#include "model_build_appex.h"
#include "model_build_model.h"
#include "model_build_recipe.h"
#include "model_build_word_data.h"
#include "pair_layouts.h"

#include "libkeyboard/layout_error.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

namespace velmora_tool {

const char* const model_build_usage =
    "usage: velmora model build --recipe DIR -o FILE [--data DIR] [--layouts DIR]\n"
    "\n"
    "  --recipe DIR   folder with recipe.json (or the file itself), e.g. data/model\n"
    "  -o FILE        where the compressed model goes\n"
    "  --data DIR     the word data (default $VELMORA_MODEL_DATA, else ~/.cache/velmora-model-data)\n"
    "  --layouts DIR  the layout DLLs (default $VELMORA_LAYOUTS, else the layouts folder beside\n"
    "                 the tool's bin folder)\n";

namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path default_data_dir() {
    if (const std::string dir = environment("VELMORA_MODEL_DATA"); !dir.empty()) return dir;
    std::string home = environment("HOME");
    if (home.empty()) home = environment("USERPROFILE");
    return fs::path(home) / ".cache" / "velmora-model-data";
}

// Written beside the target and renamed over it, so a failed build never leaves half a model.
bool write_file(const fs::path& file, const std::vector<std::uint8_t>& bytes, std::ostream& err) {
    fs::path temporary = file;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            err << "velmora: cannot write " << temporary.string() << '\n';
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        err << "velmora: cannot write " << file.string() << ": " << ec.message() << '\n';
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

int run_model_build(const model_build_options& options, std::ostream& out, std::ostream& err) {
    using namespace model_build;
    try {
        const auto started = std::chrono::steady_clock::now();
        const recipe r = read_recipe(options.recipe);
        const built_model built = build_model(r, options.data.empty() ? default_data_dir() : fs::path(options.data),
                                              layouts_folder(options.layouts), &err);
        if (!write_file(options.output, built.stored, err)) return 1;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        out << "model " << r.version << ": " << built.stored.size() << " bytes compressed, " << built.decoded.size()
            << " bytes decoded, " << built.report.keys << " keys, " << built.report.groups << " groups, "
            << built.report.features << " features, " << built.logos.appex->groups.size() << " application rule groups ("
            << seconds << " s)\n";
        return 0;
    } catch (const recipe_error& e) {
        err << "velmora: " << e.what() << '\n';
    } catch (const data_error& e) {
        err << "velmora: " << e.what() << " (run scripts/model-data to fetch the word data)\n";
    } catch (const appex_error& e) {
        err << "velmora: " << e.what() << '\n';
    } catch (const libkeyboard::layout_error& e) {
        err << "velmora: " << e.what() << '\n';
    } catch (const std::exception& e) {
        err << "velmora: model build failed: " << e.what() << '\n';
    }
    return 1;
}

}  // namespace velmora_tool
