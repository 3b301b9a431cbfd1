#include "model_build_appex.h"

#include "dawg_lite/dictionary_builder.h"
#include "util/unicode_text.h"
#include "util/utf8.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace velmora_tool::model_build {

namespace {

using json = nlohmann::json;

[[noreturn]] void fail(const std::string& what) { throw appex_error("application rules: " + what); }

void add_fragments(const json& rule, const char* name, std::uint32_t text_bits, const std::vector<std::uint32_t>& actions,
                   std::map<std::string, std::set<std::uint32_t>>& codes) {
    const auto found = rule.find(name);
    if (found == rule.end()) return;
    if (!found->is_array()) fail(std::string("\"") + name + "\" must be a list of texts");
    for (const json& fragment : *found) {
        if (!fragment.is_string()) fail(std::string("\"") + name + "\" must be a list of texts");
        const std::string text = fragment.get<std::string>();
        if (text.empty() || !aux::is_valid_utf8(text) || text.find('\0') != std::string::npos) {
            fail("empty or malformed fragment in \"" + std::string(name) + "\"");
        }
        if (aux::to_lower_utf8(text) != text) fail("fragment \"" + text + "\" must be lower case");
        for (const std::uint32_t action : actions) codes[text].insert(appex_program_code | text_bits | action);
    }
}

}  // namespace

core::AppexSection parse_appex_rules(const std::string& json_text) {
    json doc;
    try {
        doc = json::parse(json_text);
    } catch (const json::exception& e) {
        fail(std::string("not JSON: ") + e.what());
    }
    const auto rules = doc.is_object() ? doc.find("rules") : doc.end();
    if (!doc.is_object() || rules == doc.end() || !rules->is_array()) fail("expected {\"rules\": [...]}");

    std::map<std::string, std::set<std::uint32_t>> codes;
    for (const json& rule : *rules) {
        if (!rule.is_object()) fail("every rule must be an object");
        const auto reason = rule.find("reason");
        if (reason == rule.end() || !reason->is_string() || reason->get<std::string>().empty()) {
            fail("every rule needs its \"reason\"");
        }
        const auto actions_found = rule.find("actions");
        if (actions_found == rule.end() || !actions_found->is_array() || actions_found->empty()) {
            fail("every rule needs its \"actions\"");
        }
        std::vector<std::uint32_t> actions;
        for (const json& action : *actions_found) {
            if (!action.is_number_integer() || action.get<std::int64_t>() < 1 || action.get<std::int64_t>() > 9) {
                fail("an action is a number from 1 to 9");
            }
            actions.push_back(action.get<std::uint32_t>());
        }
        const std::size_t before = codes.size();
        add_fragments(rule, "applications", appex_in_application, actions, codes);
        add_fragments(rule, "titles", appex_in_titles, actions, codes);
        if (codes.size() == before && !rule.contains("applications") && !rule.contains("titles")) {
            fail("rule \"" + reason->get<std::string>() + "\" names no application and no title");
        }
    }

    core::AppexSection section;
    std::map<std::set<std::uint32_t>, std::uint32_t> group_ids;
    std::vector<std::pair<std::string, std::uint32_t>> entries;
    for (const auto& [fragment, fragment_codes] : codes) {
        const auto [it, added] = group_ids.emplace(fragment_codes, static_cast<std::uint32_t>(group_ids.size()));
        if (added) section.groups.emplace(it->second, std::vector<std::uint32_t>(fragment_codes.begin(), fragment_codes.end()));
        entries.emplace_back(fragment, it->second);
    }
    section.dictionary = dawg_lite::build_dictionary_image(std::move(entries));
    return section;
}

core::AppexSection read_appex_rules(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw appex_error("cannot open " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return parse_appex_rules(text.str());
}

}  // namespace velmora_tool::model_build
