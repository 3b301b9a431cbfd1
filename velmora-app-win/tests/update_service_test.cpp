/*
 * Tests for the update check: building the request for the update service, reading the newest
 * version from a MessagePack answer, and turning transport failures or non-200 answers into zero.
 * The answer reader is fed hand-made documents covering wrong types, truncation, oversized
 * declarations and nesting depth. `check_update` runs against a fake server that gives out queued
 * answers in order, one for each call.
 */
#include "network/update_service.h"

#include "fake_server.h"

#include <gtest/gtest.h>
#include <msgpack.hpp>

#include <functional>
#include <sstream>

namespace {

using namespace net_test;
using switcher::net::check_update;
using switcher::net::newest_version_in_answer;

// A MessagePack document written by `write`.
std::string packed(const std::function<void(msgpack::packer<std::stringstream>&)>& write) {
    std::stringstream out;
    msgpack::packer<std::stringstream> packer(out);
    write(packer);
    return out.str();
}

// A map with a single member. The packer picks the integer format from `Value`'s type, so
// `26100101u` goes out as unsigned and `-5` as a negative integer.
template <class Value>
std::string one_member(const std::string& key, const Value& value) {
    return packed([&](auto& p) {
        p.pack_map(1);
        p.pack(key);
        p.pack(value);
    });
}

TEST(UpdateService, RequestIdentifiesTheInstallationAndVersion) {
    const http_request request =
        switcher::net::update_service_request("https://content.test", 1'026'092'401, "4EB489C6-ID", "10.0.22631");
    EXPECT_EQ(request.url, "https://content.test/api/v1/update?c=velmora-win%3A26092401%3Astandard");
    http_response sent;
    // The headers are copied into a response only to reuse its `header` lookup.
    sent.headers = request.headers;
    EXPECT_EQ(sent.header("X-Velmora-InstallId"), "4EB489C6-ID");
    EXPECT_EQ(sent.header("X-Velmora-Version"), "26092401");
    EXPECT_EQ(sent.header("X-Velmora-OS"), "Windows 10.0.22631");
}

TEST(UpdateService, UnusableIdentifiersAreSentAsUnknown) {
    // Bytes that are not text, a CR LF pair that would start a second header, and a tab are each
    // replaced by "unknown" rather than sent.
    for (const char* id : {"\xff\xfe", "ID\r\nX-Injected: 1", "tab\there"}) {
        http_response sent;
        sent.headers = switcher::net::update_service_request("https://s", 1, id, "Unknown").headers;
        EXPECT_EQ(sent.header("X-Velmora-InstallId"), "unknown") << id;
    }
}

TEST(UpdateService, AnswersAreReadAsTheFirstVelmoraMember) {
    // Depth 1,025, as the case label says, is one level past what the reader accepts, so it
    // answers 0.
    const std::string nested_too_deep = std::string(1025, '\x91') + '\xc0';
    // The member holds 7 and trails deep nesting. The expected 7 shows that depth up to the bound
    // does not stop the member being read.
    const std::string nested_deep = "\x81\xabvelmora-win\x07" + std::string(1023, '\x91') + '\xc0';
    const struct {
        const char* why;
        std::string body;
        std::uint32_t expected;
    } cases[] = {
        {"unsigned", one_member("velmora-win", 26100101u), 26100101},
        {"negative", one_member("velmora-win", -5), 0},
        {"string", one_member("velmora-win", std::string("26100101")), 0},
        // Written by hand: the packer stores a whole-numbered double as an integer.
        {"float", std::string("\x81\xabvelmora-win\xcb\x41\x78\xe4\x18\x50\x00\x00\x00", 22), 0},
        {"nil", packed([](auto& p) {
             p.pack_map(1);
             p.pack(std::string("velmora-win"));
             p.pack_nil();
         }),
         0},
        {"other member", one_member("other", 1), 0},
        {"low 32 bits", one_member("velmora-win", (std::uint64_t{1} << 40) + 5), 5},
        {"first of two",
         packed([](auto& p) {
             // The integer key 7 comes first and is passed over. Of the two "velmora-win" members,
             // the first one's value is the answer.
             p.pack_map(3);
             p.pack(7);
             p.pack(1);
             p.pack(std::string("velmora-win"));
             p.pack(26100101);
             p.pack(std::string("velmora-win"));
             p.pack(26200101);
         }),
         26100101},
        {"array", packed([](auto& p) { p.pack(std::vector<int>{26100101}); }), 0},
        {"empty body", "", 0},
        {"truncated", one_member("velmora-win", 26100101u).substr(0, 14), 0},
        {"huge declared map", "\xdf\xff\xff\xff\xff", 0},
        {"1,025 levels", nested_too_deep, 0},
        {"value beside 1,024 levels", nested_deep, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(newest_version_in_answer(c.body), c.expected) << c.why;
    }
}

TEST(UpdateService, FailuresAnswerZero) {
    fake_server server;
    // The fake server gives these out in order, one per call below: a 304, a 500 that carries a
    // valid body, a TLS failure, then a good 200.
    server.then(answer(304));
    server.then(answer(500, one_member("velmora-win", 26100101u)));
    server.then(failure(http_failure::tls));
    server.then(answer(200, one_member("velmora-win", 26100101u)));
    EXPECT_EQ(check_update(server, "https://s", 26092401, "id", "10.0"), 0u);
    EXPECT_EQ(check_update(server, "https://s", 26092401, "id", "10.0"), 0u);
    EXPECT_EQ(check_update(server, "https://s", 26092401, "id", "10.0"), 0u);
    EXPECT_EQ(check_update(server, "https://s", 26092401, "id", "10.0"), 26100101u);
    // Four requests for four calls shows that no call retries or skips the network.
    EXPECT_EQ(server.requests.size(), 4u);
}

}  // namespace
