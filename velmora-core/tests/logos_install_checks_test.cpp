#include "logos_sample_model.h"
#include "model/install_checks.h"
#include "model/model_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct PairTextCase {
    std::string_view text;
    bool splits;
    std::string_view first;
    std::string_view second;
};

void PrintTo(const PairTextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class LogosPairText : public testing::TestWithParam<PairTextCase> {};

TEST_P(LogosPairText, SplitsIntoExactlyTwoCodes) {
    const PairTextCase& c = GetParam();
    const auto parts = core::split_pair_text(c.text);
    ASSERT_EQ(parts.has_value(), c.splits) << c.text;
    if (parts) {
        EXPECT_EQ(parts->first, c.first);
        EXPECT_EQ(parts->second, c.second);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LogosPairText,
                         testing::Values(PairTextCase{"ru-en", true, "ru", "en"},
                                         PairTextCase{"el-en", true, "el", "en"},
                                         PairTextCase{"ruen", false, {}, {}},
                                         PairTextCase{"ru-en-de", false, {}, {}},
                                         PairTextCase{"ru--en", false, {}, {}},
                                         PairTextCase{"-en", false, {}, {}},
                                         PairTextCase{"ru-", false, {}, {}},
                                         PairTextCase{"-", false, {}, {}},
                                         PairTextCase{"", false, {}, {}}));

struct InstallableCase {
    const char* what;
    std::function<void(core::Logos&)> change;
    bool installable;
};

void PrintTo(const InstallableCase& c, std::ostream* os) { *os << c.what; }

class LogosInstallable : public testing::TestWithParam<InstallableCase> {};

TEST_P(LogosInstallable, NeedsKbmAndAppexInUsableShape) {
    core::Logos logos = logos_test::sample_logos();
    GetParam().change(logos);
    std::string_view reason;
    EXPECT_EQ(core::is_installable(logos, &reason), GetParam().installable) << GetParam().what;
    EXPECT_EQ(reason.empty(), GetParam().installable) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogosInstallable,
    testing::Values(
        InstallableCase{"every section", [](core::Logos&) {}, true},
        InstallableCase{"feats and autocorrect absent",
                        [](core::Logos& l) { l.feats.reset(); l.autocorrect.reset(); }, true},
        InstallableCase{"dictionary images of exactly 4 bytes",
                        [](core::Logos& l) { l.kbm->dictionary.resize(4); l.appex->dictionary.resize(4); }, true},
        InstallableCase{"kbm absent", [](core::Logos& l) { l.kbm.reset(); }, false},
        InstallableCase{"appex absent", [](core::Logos& l) { l.appex.reset(); }, false},
        InstallableCase{"kbm dictionary of 3 bytes", [](core::Logos& l) { l.kbm->dictionary.resize(3); }, false},
        InstallableCase{"appex dictionary of 3 bytes", [](core::Logos& l) { l.appex->dictionary.resize(3); }, false},
        InstallableCase{"a pair text without a dash", [](core::Logos& l) { l.kbm->pairs[5] = "ruen"; }, false}));

TEST(LogosModelError, CodesAndNamesFollowTheInterface) {
    struct entry {
        core::ModelError error;
        int code;
        std::string_view name;
    };
    const entry table[] = {
        {core::ModelError::MustUseHTTPS, 0, "MustUseHTTPS"},
        {core::ModelError::NetworkError, 1, "NetworkError"},
        {core::ModelError::MalformedData, 2, "MalformedData"},
        {core::ModelError::BadMessageDsa, 3, "BadMessageDsa"},
        {core::ModelError::BadPublicKey, 4, "BadPublicKey"},
        {core::ModelError::CouldNotFindCachedFile, 5, "CouldNotFindCachedFile"},
        {core::ModelError::CouldNotOpenCachedFile, 6, "CouldNotOpenCachedFile"},
    };
    static_assert(sizeof(core::ModelError) == 1);
    for (const entry& e : table) {
        EXPECT_EQ(static_cast<int>(e.error), e.code);
        EXPECT_EQ(core::model_error_name(e.error), e.name);
    }
    EXPECT_EQ(core::model_error_name(static_cast<core::ModelError>(7)), "unknown");
    EXPECT_EQ(core::install_error_name(core::InstallError::InvalidFormat), "InvalidFormat");
}

}  // namespace
