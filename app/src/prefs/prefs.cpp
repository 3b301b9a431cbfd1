#include "prefs/prefs.h"

#include "util/replace_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace switcher {
namespace {

using json = nlohmann::json;

// Our own documents are two levels deep. Anything far deeper is not ours, and the serializer
// recurses once per level, so such a document is refused at load rather than crash a later save.
constexpr int max_document_depth = 256;

std::optional<json> parse_document(const std::string& text)
{
    bool too_deep = false;
    json::parser_callback_t watch_depth = [&too_deep](int depth, json::parse_event_t, json&) {
        if (depth > max_document_depth)
            too_deep = true;
        return true;
    };
    json value = json::parse(text, watch_depth, /*allow_exceptions=*/false, /*ignore_comments=*/false);
    if (too_deep || value.is_discarded())
        return std::nullopt;
    return value;
}

std::string serialize(const json& document)
{
    // Ill-formed UTF-8 can enter through a setter (a version text from the network); written as
    // U+FFFD it keeps the file valid instead of making the serializer throw out of save().
    const std::string text = document.dump(2, ' ', false, json::error_handler_t::replace);
    // The file has always been written in text mode on Windows: CR LF line breaks. The serializer
    // escapes line breaks inside strings, so every '\n' here is one of its own.
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file_path, guid_source make_guid)
    : file_path_(std::move(file_path)), make_guid_(std::move(make_guid))
{
}

bool Prefs::load()
{
    try {
        std::ifstream file(file_path_, std::ios::binary);
        if (!file)
            return true;
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (file.bad())
            return true;
        if (auto value = parse_document(text); value && value->is_object())
            document_ = std::move(*value);
    } catch (...) {
        // Out of memory on a huge file: the settings stay as they were, as for any unusable file.
    }
    return true;
}

void Prefs::save()
{
    try {
        sysutil::replace_file_contents(file_path_, serialize(document_));
    } catch (...) {
        // Nothing written; the document keeps the change and the old file stays.
    }
}

// Addressing rule: a null document or member becomes an empty object, an absent member is
// inserted as null, and a member that is neither object nor null is replaced by an empty object.
// So even a read leaves the entry in the document, and the next save writes it.
json& Prefs::entry(const char* first, const char* second)
{
    if (!document_.is_object())
        document_ = json::object();
    json& outer = document_[first];
    if (!outer.is_object())
        outer = json::object();
    return outer[second];
}

bool Prefs::bool_with_default(const char* first)
{
    json& value = entry(first, "enabled");
    if (value.is_boolean())
        return value.get<bool>();
    value = true;
    return true;
}

bool Prefs::auto_enabled() { return bool_with_default("auto"); }
void Prefs::set_auto_enabled(bool enabled) { entry("auto", "enabled") = enabled; }
bool Prefs::singleshift_enabled() { return bool_with_default("singleshift"); }
void Prefs::set_singleshift_enabled(bool enabled) { entry("singleshift", "enabled") = enabled; }
bool Prefs::ai_enabled() { return bool_with_default("ai"); }
void Prefs::set_ai_enabled(bool enabled) { entry("ai", "enabled") = enabled; }

bool Prefs::has_singleshift_choice()
{
    entry("singleshift", "enabled");
    return true;
}

bool Prefs::singleshift_choice_stored() const
{
    const auto section = document_.find("singleshift");
    if (section == document_.end() || !section->is_object())
        return false;
    const auto value = section->find("enabled");
    return value != section->end() && value->is_boolean();
}

void Prefs::clear_singleshift_choice() { entry("singleshift", "enabled") = nullptr; }

std::string Prefs::last_version()
{
    json& value = entry("user", "last_version");
    if (!value.is_string())
        value = std::string();
    return value.get<std::string>();
}

void Prefs::set_last_version(const std::string& version) { entry("user", "last_version") = version; }

std::string Prefs::install_id()
{
    if (const json& value = entry("user", "install_id"); value.is_string())
        return value.get<std::string>();
    std::optional<sysutil::guid> id;
    if (make_guid_)
        id = make_guid_();
    if (!id)
        return std::string();
    std::string text = sysutil::format_guid(*id);
    entry("user", "install_id") = text;
    save();
    return text;
}

bool Prefs::is_update_declined(const std::string& running, const std::string& offered)
{
    if (running.empty() || offered.empty())
        return false;
    const json& declined_offer = entry("update", "decline_dst_ver");
    if (!declined_offer.is_string())
        return false;
    const json& declined_while = entry("update", "decline_src_ver");
    if (!declined_while.is_string())
        return false;
    return declined_offer.get_ref<const std::string&>() == offered &&
           declined_while.get_ref<const std::string&>() == running;
}

void Prefs::set_update_declined(const std::string& running, const std::string& offered)
{
    entry("update", "decline_dst_ver") = offered;
    entry("update", "decline_src_ver") = running;
}

std::uint32_t version_code(const std::string& version)
{
    // Parts as a line-by-line reader splits them: a trailing "." ends the last part and opens no
    // new one.
    std::vector<std::string> parts;
    for (std::size_t pos = 0; pos < version.size();) {
        const std::size_t dot = version.find('.', pos);
        const std::size_t end = dot == std::string::npos ? version.size() : dot;
        parts.push_back(version.substr(pos, end - pos));
        pos = dot == std::string::npos ? version.size() : dot + 1;
    }
    if (parts.size() < 3 || parts.size() > 4)
        throw std::invalid_argument("Invalid version string format");

    const auto year = static_cast<std::uint32_t>(std::stoi(parts[0]));
    const auto month = static_cast<std::uint32_t>(std::stoi(parts[1]));
    const auto day = static_cast<std::uint32_t>(std::stoi(parts[2]));
    const auto build = parts.size() == 4 ? static_cast<std::uint32_t>(std::stoi(parts[3])) : 1u;
    const std::uint32_t code = ((year * 100u + month) * 100u + day) * 100u + build;
    return code % 100000000u;
}

}  // namespace switcher
