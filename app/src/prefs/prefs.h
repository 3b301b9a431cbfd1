#pragma once
// The user's persistent settings and the program's bookkeeping values: one JSON document,
// "appconfig.json" in the settings folder. The whole document lives in memory; getters read it,
// setters write it, and only save() reaches the disk. A getter never fails: a missing entry, or
// one of the wrong type, takes its fixed default, which is stored in the document at once.
//
// Main thread only; there is no lock.

#include "util/guid.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace switcher {

class Prefs {
public:
    // Source of new installation identifiers; sysutil::create_guid unless a test says otherwise.
    using guid_source = std::function<std::optional<sysutil::guid>()>;

    // The path stays wide on Windows from the known folder to the file: a profile folder whose
    // name the ANSI code page cannot spell must not cost the user the settings.
    explicit Prefs(std::filesystem::path file_path, guid_source make_guid = sysutil::create_guid);

    const std::filesystem::path& file_path() const noexcept { return file_path_; }
    const nlohmann::json& document() const noexcept { return document_; }

    // Reads the file into the document when it holds one JSON object (a leading UTF-8 byte-order
    // mark is skipped; comments and trailing text make it malformed). A file that is missing,
    // unreadable, malformed, nested absurdly deep, or whose root is not an object leaves the
    // document as it was. Always returns true.
    bool load();

    // Writes the whole document: 2-blank indentation, members in key order, non-ASCII text as
    // UTF-8, CR LF line breaks, no line break after the last brace. The file is replaced in one
    // step, so a failed save leaves the previous file whole. Failures are not reported: the
    // document in memory keeps the change.
    void save();

    bool auto_enabled();
    void set_auto_enabled(bool enabled);
    bool singleshift_enabled();
    void set_singleshift_enabled(bool enabled);
    bool ai_enabled();
    void set_ai_enabled(bool enabled);

    // True when "singleshift"/"enabled" can be addressed (it always can: anything in the way is
    // replaced). Creates what is absent.
    bool has_singleshift_choice();
    // True when the document holds a Single Shift answer (true or false) without touching it: the
    // offer is shown once, to a user who never answered it (or whose answer remove mode forgot).
    bool singleshift_choice_stored() const;
    // Stores null at "singleshift"/"enabled", so that the next start asks again (remove mode).
    void clear_singleshift_choice();

    std::string last_version();
    void set_last_version(const std::string& version);

    // The installation identifier. Made on the first request (a new GUID, 36 upper-case
    // characters), stored and saved; empty, with nothing changed, when no GUID could be made.
    std::string install_id();

    // True when the user skipped `offered` while running `running`. False when either is empty
    // (the document is not touched then) or no skip was recorded.
    bool is_update_declined(const std::string& running, const std::string& offered);
    void set_update_declined(const std::string& running, const std::string& offered);

private:
    // The entry document[first][second]; see the addressing rule in prefs.cpp.
    nlohmann::json& entry(const char* first, const char* second);
    bool bool_with_default(const char* first);

    std::filesystem::path file_path_;
    guid_source make_guid_;
    nlohmann::json document_;
};

// The version text "YYYY.MM.DD[.N]" as the number YYMMDDNN (N is 1 when absent), for comparisons
// with the update service. Each part is read like std::stoi reads it (leading blanks, a sign,
// digits up to the first other character) and raises what std::stoi raises for a part without
// digits or beyond the int range. Raises std::invalid_argument("Invalid version string format")
// when the text has fewer than 3 or more than 4 parts (a trailing "." adds no part). The sum is
// taken in wrapping 32-bit arithmetic, then reduced modulo 100000000.
std::uint32_t version_code(const std::string& version);

}  // namespace switcher
