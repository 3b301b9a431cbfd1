#pragma once
// The model as records: what model.kbm decodes into and what the model builder encodes from.
// Maps are ordered so that encoding a record is deterministic; a key repeated in a file keeps
// the later value.

#include "model/class_set.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace core {

// One weighted fact about a probe text, for one language pair.
struct KbmFeature {
    std::uint32_t lang = 0;  // key of KbmSection::pairs
    std::int32_t weight = 0;
    ClassSet classes;
    std::optional<std::string> debug_info;

    friend bool operator==(const KbmFeature&, const KbmFeature&) = default;
};

// The classifier's data.
struct KbmSection {
    std::string name;
    std::vector<std::uint8_t> dictionary;  // dictionary image: probe text -> feature group id
    std::map<std::uint32_t, std::vector<KbmFeature>> features;  // feature groups by id
    std::map<std::uint32_t, std::string> pairs;  // language pair texts such as "ru-en", by id

    friend bool operator==(const KbmSection&, const KbmSection&) = default;
};

// Per-application exceptions.
struct AppexSection {
    std::string name;
    std::vector<std::uint8_t> dictionary;  // dictionary image: name or title fragment -> group id
    std::map<std::uint32_t, std::vector<std::uint32_t>> groups;  // behaviour codes by group id

    friend bool operator==(const AppexSection&, const AppexSection&) = default;
};

struct SpecialBehavior {
    std::string pattern;
    std::uint32_t rule = 0;

    friend bool operator==(const SpecialBehavior&, const SpecialBehavior&) = default;
};

// Feature settings. Carried and validated, not used by the core.
struct FeatsSection {
    std::vector<SpecialBehavior> special;
    std::vector<std::string> app_names;
    std::array<std::uint32_t, 5> values{};

    friend bool operator==(const FeatsSection&, const FeatsSection&) = default;
};

struct AutocorrectEntry {
    std::string text;
    bool first_flag = false;
    std::optional<std::string> alt_text;
    bool second_flag = false;

    friend bool operator==(const AutocorrectEntry&, const AutocorrectEntry&) = default;
};

// Autocorrect table. Carried and validated, not used by the core.
struct AutocorrectSection {
    std::vector<std::uint8_t> dictionary;  // dictionary image: text -> entry id
    std::map<std::uint32_t, AutocorrectEntry> entries;

    friend bool operator==(const AutocorrectSection&, const AutocorrectSection&) = default;
};

// The whole model. Installation needs kbm and appex; feats and autocorrect may be absent.
struct Logos {
    std::string version;  // four dot-separated numbers, e.g. "2025.01.04.1"
    std::optional<KbmSection> kbm;
    std::optional<AppexSection> appex;
    std::optional<FeatsSection> feats;
    std::optional<AutocorrectSection> autocorrect;

    friend bool operator==(const Logos&, const Logos&) = default;
};

}  // namespace core
