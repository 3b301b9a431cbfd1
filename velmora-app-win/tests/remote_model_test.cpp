/*
 * Tests fetching and refreshing the remote model against fake_server and a cache folder in the
 * temporary directory. Each test scripts the server's answers and may first seed the cache with
 * model.kbm and cache.json. It then checks the requests sent, the files left on disk and, through
 * a word only one model knows, which model the core ended up with. The last test checks version
 * text parsing and ordering on its own.
 */
#include "network/remote_model.h"

#include "fake_server.h"
#include "lib/core_api.h"
#include "lib/model_install.h"
#include "support/small_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

using namespace net_test;
using core::ModelError;
namespace fs = std::filesystem;

// The address fetch and refresh use unless a test passes its own.
constexpr const char* address = "https://content.test/files/updates/win/model.kbm";
// Refresh reports installed only for a model later than this; the same version counts as not
// newer.
const switcher::ModelVersion program_version{2026, 9, 24, 1};

// Copies the bytes one per char, so the result can be compared with files read back as text.
std::string as_text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A stored model that knows `word` (as English in ru-en), so a test can tell which model the
// core has installed.
std::string stored_model(const std::string& version, const std::string& word) {
    // Adds `word` to the small model, then gives the bytes in stored form with `version` written
    // into them.
    model_support::ModelBuilder model = model_support::small_model();
    model.key(model_support::word_key(word), {{0, 0, {0}}});
    return as_text(model.stored(version));
}

// Asks the installed model, so the answer tells which model the core holds after a call.
bool core_knows(const char* word) {
    const WordQuery query{word, "ru", "en"};
    return core_is_known_word(&query);
}

// A missing file reads as empty text.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's contents.
void write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class RemoteModel : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number in the name keeps runs apart; the folder itself exists only once cache()
        // creates it.
        folder = fs::temp_directory_path() / ("velmora-remote-" + std::to_string(std::random_device{}()));
        // Every test starts from the small model, which knows none of the test words.
        ASSERT_FALSE(core::install_stored_model(model_support::small_model().stored("2025.01.04.1")).has_value());
    }
    // Removing a folder that was never created does no harm.
    void TearDown() override { fs::remove_all(folder); }

    // An empty tag document writes no cache.json at all, which is the "no cache.json" case.
    void cache(const std::string& model, const std::string& tag_document) {
        fs::create_directories(folder);
        write(folder / "model.kbm", model);
        if (!tag_document.empty()) write(folder / "cache.json", tag_document);
    }

    // The user agent passed here is what CachedModelIsRevalidatedByItsTag expects to see in the
    // request.
    std::variant<core::Logos, ModelError> fetch(const char* where = address) {
        return switcher::net::fetch_remote_model(server, switcher::net::model_cache(folder), where, "Velmora Switcher test");
    }

    switcher::net::refresh_outcome refresh() {
        return switcher::net::refresh_model(server, switcher::net::model_cache(folder), address, "Velmora Switcher test",
                                            program_version);
    }

    fs::path folder;
    fake_server server;
};

TEST_F(RemoteModel, PlainHttpIsRefusedBeforeAnythingIsTouched) {
    cache("not read", "{\"etag\":\"abc\"}");
    const auto answer = fetch("http://content.test/files/updates/win/model.kbm");
    EXPECT_EQ(std::get<ModelError>(answer), ModelError::MustUseHTTPS);
    // No request at all: plain http is refused before the server or the cache is used.
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(RemoteModel, CachedModelIsRevalidatedByItsTag) {
    cache(stored_model("2026.09.25.1", "cachedword"), "{\"etag\":\"abc\"}");
    server.then(answer(304));
    EXPECT_EQ(refresh(), switcher::net::refresh_outcome::installed);
    // The cached tag goes out as it was stored.
    EXPECT_EQ(server.sent_header(0, "If-None-Match"), "abc");
    EXPECT_EQ(server.sent_header(0, "User-Agent"), "Velmora Switcher test");
    EXPECT_TRUE(core_knows("cachedword"));
}

TEST_F(RemoteModel, IfNoneMatchIsSentEmptyWithoutAUsableTag) {
    const std::string valid = stored_model("2026.09.25.1", "cachedword");
    // A tag of 129 bytes must be treated as unusable.
    const std::string long_tag = "{\"etag\":\"" + std::string(129, 'x') + "\"}";
    const struct {
        const char* why;
        std::string model;
        std::string tag_document;
    } cases[] = {
        {"no cache.json", valid, ""},
        {"not JSON", valid, "{etag:abc"},
        {"not an object", valid, "[\"abc\"]"},
        {"tag not a string", valid, "{\"etag\":5}"},
        {"tag of 129 bytes", valid, long_tag},
        {"cached model damaged", "damaged", "{\"etag\":\"abc\"}"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder, so no file left by the case before can supply a
        // tag; the cleared request list keeps this case's request at index 0.
        fs::remove_all(folder);
        cache(c.model, c.tag_document);
        server.requests.clear();
        server.then(answer(304));
        fetch();
        ASSERT_EQ(server.requests.size(), 1u) << c.why;
        // Empty, not "<absent>": the header is still sent, just without a value.
        EXPECT_EQ(server.sent_header(0, "If-None-Match"), "") << c.why;
    }
}

TEST_F(RemoteModel, NotModifiedWithoutACacheGivesTheCacheError) {
    server.then(answer(304));
    // A 304 with nothing cached gives CouldNotFindCachedFile; with a damaged model cached, it
    // gives MalformedData.
    EXPECT_EQ(std::get<ModelError>(fetch()), ModelError::CouldNotFindCachedFile);
    cache("damaged", "");
    server.then(answer(304));
    EXPECT_EQ(std::get<ModelError>(fetch()), ModelError::MalformedData);
}

TEST_F(RemoteModel, DownloadIsCachedWithItsTagAndRevalidatedNextTime) {
    const std::string body = stored_model("2026.09.25.1", "freshword");
    server.then(answer(200, body, {{"ETag", "\"v2\""}}));
    EXPECT_EQ(refresh(), switcher::net::refresh_outcome::installed);
    EXPECT_TRUE(core_knows("freshword"));
    EXPECT_EQ(read(folder / "model.kbm"), body);
    // The tag is stored with its quotes, escaped as JSON.
    EXPECT_EQ(read(folder / "cache.json"), "{\"etag\":\"\\\"v2\\\"\"}");

    server.then(answer(304));
    EXPECT_TRUE(std::holds_alternative<core::Logos>(fetch()));
    // Index 1, because the first request belongs to the refresh above.
    EXPECT_EQ(server.sent_header(1, "If-None-Match"), "\"v2\"");
}

TEST_F(RemoteModel, OverlongTagIsNotStoredAndTheOldOneStays) {
    cache(stored_model("2026.09.25.1", "cachedword"), "{\"etag\":\"old\"}");
    const std::string body = stored_model("2026.09.26.1", "freshword");
    // The model is stored, but an ETag of 129 bytes does not replace the old tag.
    server.then(answer(200, body, {{"ETag", std::string(129, 't')}}));
    EXPECT_TRUE(std::holds_alternative<core::Logos>(fetch()));
    EXPECT_EQ(read(folder / "model.kbm"), body);
    EXPECT_EQ(read(folder / "cache.json"), "{\"etag\":\"old\"}");
}

// A damaged or cut-off download must never be paired with the new tag, or the server would
// answer "not modified" to it from then on.
TEST_F(RemoteModel, DownloadThatDoesNotDecompressLeavesTheCacheAlone) {
    const std::string cached = stored_model("2026.09.25.1", "cachedword");
    cache(cached, "{\"etag\":\"old\"}");
    const std::string good = stored_model("2026.09.26.1", "freshword");
    // Half a model does not decompress, so the fetch fails as MalformedData and neither cached
    // file changes.
    server.then(answer(200, good.substr(0, good.size() / 2), {{"ETag", "new"}}));
    EXPECT_EQ(std::get<ModelError>(fetch()), ModelError::MalformedData);
    EXPECT_EQ(read(folder / "model.kbm"), cached);
    EXPECT_EQ(read(folder / "cache.json"), "{\"etag\":\"old\"}");
}

TEST_F(RemoteModel, DownloadThatDoesNotDecodeIsKeptButTheCachedModelAnswers) {
    cache(stored_model("2026.09.25.1", "cachedword"), "{\"etag\":\"old\"}");
    const std::vector<std::uint8_t> not_a_model(64, 0x5A);
    // Bytes that decompress but are no model: they are cached with the new tag, yet the core keeps
    // the cached model and refresh still reports installed.
    const std::string body = as_text(core::compress_model(not_a_model, 3));
    server.then(answer(200, body, {{"ETag", "new"}}));
    EXPECT_EQ(refresh(), switcher::net::refresh_outcome::installed);
    EXPECT_TRUE(core_knows("cachedword"));
    EXPECT_EQ(read(folder / "model.kbm"), body);
    EXPECT_EQ(read(folder / "cache.json"), "{\"etag\":\"new\"}");
}

TEST_F(RemoteModel, FailedRequestsLeaveTheCacheAlone) {
    const std::string cached = stored_model("2026.09.25.1", "cachedword");
    const struct {
        http_outcome outcome;
        ModelError expected;
    } cases[] = {
        {answer(404, "missing"), ModelError::NetworkError},
        {answer(500), ModelError::NetworkError},
        {failure(http_failure::tls), ModelError::NetworkError},
        {failure(http_failure::timeout), ModelError::NetworkError},
        {failure(http_failure::body_unreadable, 200), ModelError::CouldNotOpenCachedFile},
    };
    for (const auto& c : cases) {
        // The cache is seeded again for each case, so each one starts from the same files.
        cache(cached, "{\"etag\":\"old\"}");
        server.then(c.outcome);
        EXPECT_EQ(std::get<ModelError>(fetch()), c.expected) << http_failure_name(*c.outcome.failure);
        EXPECT_EQ(read(folder / "model.kbm"), cached);
        EXPECT_EQ(read(folder / "cache.json"), "{\"etag\":\"old\"}");
    }
}

TEST_F(RemoteModel, OnlyAVersionLaterThanTheProgramIsInstalled) {
    const struct {
        const char* version;
        const char* word;
        switcher::net::refresh_outcome expected;
    } cases[] = {
        {"2026.09.24.1", "alpha", switcher::net::refresh_outcome::not_newer},
        {"2026.09.23.9", "bravo", switcher::net::refresh_outcome::not_newer},
        {"2026.13.01.1", "charlie", switcher::net::refresh_outcome::not_newer},
        {"2026.09.24.2", "delta", switcher::net::refresh_outcome::installed},
        {"2027.01.01", "echo", switcher::net::refresh_outcome::installed},
    };
    for (const auto& c : cases) {
        const std::string word = c.word;
        server.then(answer(200, stored_model(c.version, word)));
        EXPECT_EQ(refresh(), c.expected) << c.version;
        // Each case uses a new word, so the core knows it only when this case's model was
        // installed.
        EXPECT_EQ(core_knows(word.c_str()), c.expected == switcher::net::refresh_outcome::installed) << c.version;
    }
}

TEST_F(RemoteModel, WithoutAProfileFolderADownloadIsNotUsed) {
    server.then(answer(200, stored_model("2026.09.25.1", "freshword")));
    // An empty folder means nowhere to cache, and the download is not used.
    const auto answer = switcher::net::fetch_remote_model(server, switcher::net::model_cache({}), address, "ua");
    EXPECT_EQ(std::get<ModelError>(answer), ModelError::CouldNotFindCachedFile);
}

TEST(ModelVersion, ParsesAndCompares) {
    using switcher::ModelVersion;
    using switcher::parse_model_version;
    // Surrounding whitespace is ignored and a leading plus is accepted.
    EXPECT_EQ(parse_model_version(" 2026.09.24.1\r\n"), (ModelVersion{2026, 9, 24, 1}));
    EXPECT_EQ(parse_model_version("+2026.+9.24.7"), (ModelVersion{2026, 9, 24, 7}));
    // A missing, zero or non-numeric build number reads as build 1.
    for (const char* build_one : {"2026.09.24", "2026.09.24.0", "2026.09.24.x"}) {
        EXPECT_EQ(parse_model_version(build_one), (ModelVersion{2026, 9, 24, 1})) << build_one;
    }
    // Rejected: empty text, too few parts, month 0 or 13, day 32, letters after digits, a minus
    // sign, an empty part.
    for (const char* invalid : {"", "2026.09", "2026.00.24.1", "2026.13.24.1", "2026.09.32.1", "2026.9a.24.1",
                                "-2026.09.24.1", "2026..24.1"}) {
        EXPECT_FALSE(parse_model_version(invalid).has_value()) << invalid;
    }
    // Fields compare in order, so a later day wins over a higher build number.
    EXPECT_LT((ModelVersion{2026, 9, 24, 9}), (ModelVersion{2026, 9, 25, 1}));
    EXPECT_LT((ModelVersion{2026, 9, 24, 1}), (ModelVersion{2026, 9, 24, 2}));
}

}  // namespace
