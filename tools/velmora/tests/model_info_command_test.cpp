#include "cli_run.h"
#include "support/model_builder.h"
#include "temp_file.h"

#include <gtest/gtest.h>

namespace {

using cli_test::run;
using cli_test::TempFile;

model_support::ModelBuilder two_pair_model() {
    model_support::ModelBuilder model;
    model.pair(0, "ru-en").pair(3, "el-en");
    model.keys({model_support::start_key("hel"), model_support::start_key("wor"), "ab"}, {{0, 1, {}}, {3, 2, {0}}});
    model.key(model_support::word_key("an"), {{0, 0, {0}}});
    model.app_rule({"acrord32", "excel"}, {0x1106, 0x2101});
    return model;
}

const char* const two_pair_report =
    "version: 2025.01.04.1\n"
    "sections: kbm appex\n"
    "kbm:\n"
    "  dictionary: {kbm_bytes} bytes, {kbm_units} units (declared {kbm_units}), 4 keys\n"
    "  feature groups: 2, features: 3\n"
    "  pairs: 0=ru-en 3=el-en\n"
    "appex:\n"
    "  dictionary: {appex_bytes} bytes, {appex_units} units (declared {appex_units}), 2 keys\n"
    "  groups: 1\n"
    "    0: 0x1106 0x2101\n"
    "installable: yes\n";

std::string expected_report(const core::Logos& logos) {
    std::string text = two_pair_report;
    const auto put = [&](const std::string& name, std::size_t value) {
        for (std::size_t at; (at = text.find(name)) != std::string::npos;) {
            text.replace(at, name.size(), std::to_string(value));
        }
    };
    put("{kbm_bytes}", logos.kbm->dictionary.size());
    put("{kbm_units}", (logos.kbm->dictionary.size() - 4) / 4);
    put("{appex_bytes}", logos.appex->dictionary.size());
    put("{appex_units}", (logos.appex->dictionary.size() - 4) / 4);
    return text;
}

TEST(VelmoraModelInfo, DescribesStoredAndDecodedFilesAlike) {
    const auto model = two_pair_model();
    const core::Logos logos = model.logos();
    const std::vector<std::uint8_t> decoded = core::encode_logos(logos);
    const std::vector<std::uint8_t> stored = model.stored();

    const TempFile stored_file(stored);
    const auto from_stored = run({"model", "info", stored_file.path()});
    EXPECT_EQ(from_stored.code, 0) << from_stored.err;
    EXPECT_EQ(from_stored.out, "source: " + stored_file.path() + "\nsize: " + std::to_string(stored.size()) +
                                   " bytes compressed, " + std::to_string(decoded.size()) + " bytes decoded\n" +
                                   expected_report(logos));

    const TempFile decoded_file(decoded);
    const auto from_decoded = run({"model", "info", decoded_file.path()});
    EXPECT_EQ(from_decoded.code, 0) << from_decoded.err;
    EXPECT_EQ(from_decoded.out, "source: " + decoded_file.path() + "\nsize: " + std::to_string(decoded.size()) +
                                    " bytes decoded\n" + expected_report(logos));
}

TEST(VelmoraModelInfo, DescribesTheEmbeddedModel) {
    const auto r = run({"model", "info"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("source: embedded model\n"), std::string::npos);
    EXPECT_NE(r.out.find("sections: kbm appex"), std::string::npos);
    EXPECT_NE(r.out.find("  pairs: 0=ru-en 1=el-en 2=ru-de\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("installable: yes\n"), std::string::npos);
}

TEST(VelmoraModelInfo, DamagedFilesFailWithAReason) {
    const std::vector<std::uint8_t> stored = two_pair_model().stored();
    const std::vector<std::uint8_t> decoded = core::encode_logos(two_pair_model().logos());
    const auto first_half = [](const std::vector<std::uint8_t>& bytes) {
        return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    };
    core::Logos no_appex = two_pair_model().logos();
    no_appex.appex.reset();

    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {first_half(stored), "damaged compressed model (MalformedData)"},
        {first_half(decoded), "not a model: "},
        {{}, "not a model: "},
        {core::encode_logos(no_appex), "the program would refuse this model: no appex section"},
    };
    for (const Case& c : cases) {
        const TempFile file(c.bytes);
        const auto r = run({"model", "info", file.path()});
        EXPECT_EQ(r.code, 1) << c.reason;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }

    const auto missing = run({"model", "info", "/nonexistent/velmora/model.kbm"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
    EXPECT_EQ(run({"model", "info", "a", "b"}).code, 2);
}

}  // namespace
