/*
 * Parses the version text and builds the User-Agent once each, in function-local statics that
 * later calls return.
 */
#include "constants/program_version.h"

#include "constants/version.h"

#include <cstdio>

namespace switcher::constants {

const ModelVersion& program_version() {
    static const ModelVersion version = parse_model_version(version_text).value();
    return version;
}

const std::string& user_agent() {
    static const std::string text = [] {
        const ModelVersion& version = program_version();
        char formatted[64];
        // Two-digit month and day: version 2026, 9, 24, build 1 formats as 2026.09.24.1.
        std::snprintf(formatted, sizeof formatted, "%u.%02u.%02u.%u", version.year, version.month, version.day,
                      version.build);
        return std::string("Velmora Switcher ") + formatted;
    }();
    return text;
}

}  // namespace switcher::constants
