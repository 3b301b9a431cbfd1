#include "prefs/prefs.h"

#include "support/scratch_folder.h"
#include "util/replace_file_steps.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using switcher::Prefs;
using test_support::read_bytes;
using test_support::ScratchFolder;
using test_support::write_bytes;

const sysutil::guid fixed_guid{0x0123ABCD, 0x00EF, 0x4A5B, {0x8C, 0x0D, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}};
const std::string fixed_id = "0123ABCD-00EF-4A5B-8C0D-010203040506";

class PrefsTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder_ / "appconfig.json"; }
    Prefs make(Prefs::guid_source source = [] { return std::optional(fixed_guid); }) const
    {
        return Prefs(file(), std::move(source));
    }
    Prefs loaded_from(const std::string& bytes) const
    {
        write_bytes(file(), bytes);
        Prefs prefs = make();
        EXPECT_TRUE(prefs.load());
        return prefs;
    }

    ScratchFolder folder_;
};

TEST_F(PrefsTest, FirstRunWritesTheExactDocument)
{
    Prefs prefs = make();
    EXPECT_TRUE(prefs.load());  // no file yet
    EXPECT_TRUE(prefs.auto_enabled());
    EXPECT_TRUE(prefs.singleshift_enabled());
    EXPECT_TRUE(prefs.ai_enabled());
    EXPECT_EQ(prefs.install_id(), fixed_id);
    prefs.set_last_version("2026.09.24.1");
    prefs.save();
    EXPECT_EQ(read_bytes(file()),
              "{\r\n"
              "  \"ai\": {\r\n"
              "    \"enabled\": true\r\n"
              "  },\r\n"
              "  \"auto\": {\r\n"
              "    \"enabled\": true\r\n"
              "  },\r\n"
              "  \"singleshift\": {\r\n"
              "    \"enabled\": true\r\n"
              "  },\r\n"
              "  \"user\": {\r\n"
              "    \"install_id\": \"0123ABCD-00EF-4A5B-8C0D-010203040506\",\r\n"
              "    \"last_version\": \"2026.09.24.1\"\r\n"
              "  }\r\n"
              "}");
}

TEST_F(PrefsTest, SavedFileReadsBackToTheSameBytes)
{
    Prefs prefs = make();
    prefs.set_auto_enabled(false);
    prefs.set_singleshift_enabled(false);
    prefs.set_ai_enabled(true);
    prefs.set_last_version("версия \"2026\"\n\t✓ \xF0\x9F\x98\x80");  // quotes and controls escaped, the rest kept
    prefs.set_update_declined("2026.09.24.1", "2026.10.01.1");
    prefs.save();
    const std::string bytes = read_bytes(file());
    EXPECT_NE(bytes.find("\"last_version\": \"версия \\\"2026\\\"\\n\\t✓ \xF0\x9F\x98\x80\""), std::string::npos)
        << bytes;
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r') << at;
    EXPECT_EQ(bytes.back(), '}');

    Prefs again = make();
    again.load();
    EXPECT_EQ(again.document(), prefs.document());
    EXPECT_FALSE(again.auto_enabled());
    EXPECT_FALSE(again.singleshift_enabled());
    EXPECT_TRUE(again.is_update_declined("2026.09.24.1", "2026.10.01.1"));
    again.save();
    EXPECT_EQ(read_bytes(file()), bytes);
}

// What a file holds at start-up, and what auto_enabled() then answers. Anything unusable leaves
// the document empty, so the default wins.
TEST_F(PrefsTest, LoadTakesOnlyAWholeJsonObject)
{
    const std::string off = R"({"auto": {"enabled": false}})";
    auto nested = [](int depth) {
        return R"({"auto": {"enabled": false}, "deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"plain", off, false},
        {"CR LF as we write it", "{\r\n  \"auto\": {\r\n    \"enabled\": false\r\n  }\r\n}", false},
        {"byte-order mark", "\xEF\xBB\xBF" + off, false},
        {"blanks around", " \r\n" + off + "\r\n\t", false},
        {"deep but sane", nested(200), false},
        {"empty file", "", true},
        {"array root", "[" + off + "]", true},
        {"string root", "\"auto\"", true},
        {"null root", "null", true},
        {"trailing text", off + " x", true},
        {"two values", off + off, true},
        {"comment", off + " // note", true},
        {"truncated", off.substr(0, off.size() - 1), true},
        {"half a byte-order mark", "\xEF\xBB" + off, true},
        {"ill-formed UTF-8 in a string", R"({"auto": {"enabled": false}, "x": ")" "\xC0\x80" "\"}", true},
        {"absurdly deep", nested(100000), true},
        {"string instead of boolean", R"({"auto": {"enabled": "false"}})", true},
        {"number instead of object", R"({"auto": 5})", true},
    };
    for (const auto& c : cases) {
        Prefs prefs = loaded_from(c.bytes);
        EXPECT_EQ(prefs.auto_enabled(), c.expected) << c.name;
    }
}

TEST_F(PrefsTest, UnusableFileKeepsTheDocumentAndIsReplacedOnSave)
{
    Prefs prefs = make();
    prefs.set_ai_enabled(false);
    write_bytes(file(), "[1, 2, 3]");
    prefs.load();
    EXPECT_FALSE(prefs.ai_enabled());  // not lost by a failed load
    prefs.save();
    EXPECT_EQ(read_bytes(file()), "{\r\n  \"ai\": {\r\n    \"enabled\": false\r\n  }\r\n}");
}

TEST_F(PrefsTest, WrongTypesTakeTheDefaultAndItIsStored)
{
    Prefs prefs = loaded_from(
        R"({"ai": [], "auto": {"enabled": "false", "other": 1}, "singleshift": {"enabled": null}, "user": 7})");
    EXPECT_TRUE(prefs.ai_enabled());
    EXPECT_TRUE(prefs.auto_enabled());
    EXPECT_TRUE(prefs.singleshift_enabled());
    EXPECT_EQ(prefs.last_version(), "");
    EXPECT_EQ(prefs.document(), json::parse(R"({"ai": {"enabled": true}, "auto": {"enabled": true, "other": 1},
        "singleshift": {"enabled": true}, "user": {"last_version": ""}})"));
}

TEST_F(PrefsTest, ReadingAddressesTheEntry)
{
    Prefs prefs = make();
    EXPECT_TRUE(prefs.document().is_null());
    // An empty text is answered without touching the document.
    EXPECT_FALSE(prefs.is_update_declined("", "2026.10.01.1"));
    EXPECT_FALSE(prefs.is_update_declined("2026.09.24.1", ""));
    EXPECT_TRUE(prefs.document().is_null());

    EXPECT_FALSE(prefs.is_update_declined("2026.09.24.1", "2026.10.01.1"));
    EXPECT_TRUE(prefs.has_singleshift_choice());
    EXPECT_EQ(prefs.document(),
              json::parse(R"({"update": {"decline_dst_ver": null}, "singleshift": {"enabled": null}})"));

    prefs.set_singleshift_enabled(false);
    prefs.clear_singleshift_choice();
    EXPECT_TRUE(prefs.document()["singleshift"]["enabled"].is_null());
    EXPECT_TRUE(prefs.singleshift_enabled());
}

TEST_F(PrefsTest, UpdateSkipMatchesBothVersionsExactly)
{
    Prefs prefs = make();
    prefs.set_update_declined("2026.09.24.1", "2026.10.01.1");
    EXPECT_EQ(prefs.document()["update"],
              json::parse(R"({"decline_dst_ver": "2026.10.01.1", "decline_src_ver": "2026.09.24.1"})"));
    struct Case {
        const char* running;
        const char* offered;
        bool expected;
    };
    const Case cases[] = {
        {"2026.09.24.1", "2026.10.01.1", true},
        {"2026.09.24.1", "2026.10.01.2", false},  // a newer offer than the one skipped
        {"2026.09.25.1", "2026.10.01.1", false},  // skipped while running another version
        {"2026.09.24.1 ", "2026.10.01.1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prefs.is_update_declined(c.running, c.offered), c.expected) << c.running << " " << c.offered;

    Prefs half = loaded_from(R"({"update": {"decline_dst_ver": "2026.10.01.1", "decline_src_ver": 5}})");
    EXPECT_FALSE(half.is_update_declined("5", "2026.10.01.1"));
}

TEST_F(PrefsTest, InstallIdIsMadeOnceAndSaved)
{
    Prefs prefs = loaded_from(R"({"user": {"install_id": 123}})");
    EXPECT_EQ(prefs.install_id(), fixed_id);
    EXPECT_EQ(read_bytes(file()), "{\r\n  \"user\": {\r\n    \"install_id\": \"" + fixed_id + "\"\r\n  }\r\n}");

    int calls = 0;
    Prefs counting = make([&calls] { ++calls; return std::optional(sysutil::guid{}); });
    counting.load();
    EXPECT_EQ(counting.install_id(), fixed_id);  // already there: no new one
    EXPECT_EQ(calls, 0);
}

TEST_F(PrefsTest, InstallIdKeepsAnyStoredString)
{
    write_bytes(file(), R"({"user": {"install_id": ""}})");
    Prefs prefs = make();
    prefs.load();
    EXPECT_EQ(prefs.install_id(), "");
    EXPECT_EQ(read_bytes(file()), R"({"user": {"install_id": ""}})");  // not saved again
}

TEST_F(PrefsTest, InstallIdWithoutAGuidChangesNothing)
{
    int calls = 0;
    Prefs prefs = make([&calls] { ++calls; return std::optional<sysutil::guid>(); });
    EXPECT_EQ(prefs.install_id(), "");
    EXPECT_EQ(prefs.install_id(), "");  // asked again on the next request
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(PrefsTest, FailedSaveLeavesTheOldFileWhole)
{
    const std::string old_bytes = "{\r\n  \"auto\": {\r\n    \"enabled\": false\r\n  }\r\n}";
    Prefs prefs = loaded_from(old_bytes);
    prefs.set_auto_enabled(true);
    sysutil::detail::set_before_replace_hook([](const std::filesystem::path&) { return false; });
    prefs.save();
    sysutil::detail::set_before_replace_hook(nullptr);
    EXPECT_EQ(read_bytes(file()), old_bytes);
    EXPECT_EQ(folder_.entries(), std::set<std::string>{"appconfig.json"});
    EXPECT_TRUE(prefs.auto_enabled());  // memory keeps the change; the next save writes it
    prefs.save();
    EXPECT_NE(read_bytes(file()), old_bytes);
}

TEST_F(PrefsTest, IllFormedUtf8FromASetterIsSavedAsReplacement)
{
    Prefs prefs = make();
    prefs.set_update_declined("2026.09.24.1", "2026\xFF.10");
    EXPECT_NO_THROW(prefs.save());
    Prefs again = make();
    again.load();
    EXPECT_EQ(again.document()["update"]["decline_dst_ver"], "2026\xEF\xBF\xBD.10");
}

TEST_F(PrefsTest, UnwritableFileIsNoFailure)
{
    std::filesystem::create_directory(file());  // a folder where the file should be
    Prefs prefs = make();
    prefs.set_auto_enabled(false);
    EXPECT_NO_THROW(prefs.save());
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_FALSE(prefs.auto_enabled());
}

TEST(VersionCode, TurnsVersionTextIntoDigits)
{
    struct Case {
        const char* text;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"2026.09.24.1", 26092401},
        {"2026.9.24", 26092401},          // build number 1 assumed
        {"2026.09.24.", 26092401},        // a trailing dot adds no part
        {"2026.09.24.1.", 26092401},
        {"2026.12.31.99", 26123199},
        {" 2026.+09.24x.3rc", 26092403},  // read the way std::stoi reads
        {"4295.01.01.1", 42805},          // wraps in 32 bits first
        {"-1.0.0.0", 93967296},
    };
    for (const auto& c : cases)
        EXPECT_EQ(switcher::version_code(c.text), c.expected) << c.text;
}

TEST(VersionCode, RejectsMalformedText)
{
    for (const char* text : {"2026.09", "2026.09.24.1.5", "", "2026", "2026.09.24.1.."}) {
        try {
            switcher::version_code(text);
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid version string format") << text;
        }
    }
    EXPECT_THROW(switcher::version_code("2026..24"), std::invalid_argument);
    EXPECT_THROW(switcher::version_code("2026.x.24"), std::invalid_argument);
    EXPECT_THROW(switcher::version_code("2026.09.24.99999999999"), std::out_of_range);
}

}  // namespace

namespace {

TEST_F(PrefsTest, ASingleShiftChoiceIsStoredOnlyAsTrueOrFalse)
{
    struct file_case {
        const char* bytes;
        bool stored;
    };
    for (const auto& [bytes, stored] : {file_case{"{}", false}, file_case{R"({"singleshift":{"enabled":null}})", false},
                                        file_case{R"({"singleshift":{"enabled":"yes"}})", false},
                                        file_case{R"({"singleshift":true})", false},
                                        file_case{R"({"singleshift":{"enabled":false}})", true},
                                        file_case{R"({"singleshift":{"enabled":true}})", true}}) {
        const Prefs prefs = loaded_from(bytes);
        EXPECT_EQ(prefs.singleshift_choice_stored(), stored) << bytes;
        EXPECT_EQ(prefs.document(), nlohmann::json::parse(bytes)) << "asking changed the document";
    }
}

}  // namespace
