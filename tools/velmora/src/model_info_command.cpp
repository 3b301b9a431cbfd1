#include "model_info_command.h"

#include "dictionary_stats.h"
#include "model/install_checks.h"
#include "model_file.h"

#include <cstdio>
#include <ostream>
#include <string_view>
#include <vector>

namespace velmora_tool {

const char* const model_info_usage = "usage: velmora model info [FILE]\n";

namespace {

std::string hex_code(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(code));
    return text;
}

void print_dictionary(std::ostream& out, const std::vector<std::uint8_t>& image) {
    const dictionary_stats stats = count_dictionary(image);
    out << "  dictionary: " << image.size() << " bytes, " << stats.units << " units (declared "
        << stats.declared_units << "), " << stats.keys << " keys";
    if (stats.damaged) out << " (damaged: the graph has a cycle)";
    out << '\n';
}

}  // namespace

int run_model_info(const model_info_options& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto model = options.file ? load_model_file(*options.file, error) : load_embedded_model(error);
    if (!model) {
        err << "velmora: " << error << '\n';
        return 1;
    }
    const core::Logos& logos = model->logos;

    out << "source: " << model->source << '\n';
    if (model->stored_size) {
        out << "size: " << *model->stored_size << " bytes compressed, " << model->decoded_size << " bytes decoded\n";
    } else {
        out << "size: " << model->decoded_size << " bytes decoded\n";
    }
    out << "version: " << logos.version << '\n';
    out << "sections:";
    if (logos.kbm) out << " kbm";
    if (logos.appex) out << " appex";
    if (logos.feats) out << " feats";
    if (logos.autocorrect) out << " autocorrect";
    out << '\n';

    if (logos.kbm) {
        const core::KbmSection& kbm = *logos.kbm;
        std::size_t features = 0;
        for (const auto& group : kbm.features) features += group.second.size();
        out << "kbm:\n";
        print_dictionary(out, kbm.dictionary);
        out << "  feature groups: " << kbm.features.size() << ", features: " << features << '\n';
        out << "  pairs:";
        for (const auto& [id, text] : kbm.pairs) out << ' ' << id << '=' << text;
        out << '\n';
    }
    if (logos.appex) {
        const core::AppexSection& appex = *logos.appex;
        out << "appex:\n";
        print_dictionary(out, appex.dictionary);
        out << "  groups: " << appex.groups.size() << '\n';
        for (const auto& [id, codes] : appex.groups) {
            out << "    " << id << ':';
            for (const std::uint32_t code : codes) out << ' ' << hex_code(code);
            out << '\n';
        }
    }
    if (logos.feats) {
        const core::FeatsSection& feats = *logos.feats;
        out << "feats:\n  special: " << feats.special.size() << ", app names: " << feats.app_names.size()
            << ", values:";
        for (const std::uint32_t value : feats.values) out << ' ' << value;
        out << '\n';
    }
    if (logos.autocorrect) {
        out << "autocorrect:\n";
        print_dictionary(out, logos.autocorrect->dictionary);
        out << "  entries: " << logos.autocorrect->entries.size() << '\n';
    }

    // A model the program would refuse is as unusable as a damaged file.
    std::string_view reason;
    if (!core::is_installable(logos, &reason)) {
        out << "installable: no (" << reason << ")\n";
        err << "velmora: " << model->source << ": the program would refuse this model: " << reason << '\n';
        return 1;
    }
    out << "installable: yes\n";
    return 0;
}

}  // namespace velmora_tool
