// The WinHTTP client against a real HTTPS server on loopback (tests/wine/loopback_server.py),
// started by tests/wine/with_loopback_server, which also trusts its test authority in the Wine
// prefix and names the ports in the environment.
#include "network/windows/winhttp_transport.h"

#include "constants/program_version.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace switcher::net {
namespace {

// `atoi` gives 0 for a non-number, and the lookup gives 0 for an unset variable. 0 is taken to
// mean "not configured" and is rejected by the assertions.
int port_from_environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : 0;
}

// Read once during static initialisation, before any test runs.
const int trusted_port = port_from_environment("VELMORA_LOOPBACK_PORT");
const int untrusted_port = port_from_environment("VELMORA_LOOPBACK_UNTRUSTED_PORT");
const int closed_port = port_from_environment("VELMORA_LOOPBACK_CLOSED_PORT");
const int wrong_name_port = port_from_environment("VELMORA_LOOPBACK_WRONG_NAME_PORT");

// Uses the name localhost rather than an IP, for the reason given in the certificate test.
std::string address(std::string_view path, int port = trusted_port, std::string_view scheme = "https")
{
    return std::string(scheme) + "://localhost:" + std::to_string(port) + std::string(path);
}

// The server's pattern body (see loopback_server.py).
std::string pattern(std::size_t size)
{
    // Must match the server byte for byte. For example, byte 1 is 31, and byte 256 is (7936 + 1) %
    // 256 = 1.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 256) % 256);
    return bytes;
}

http_outcome get(http_transport& client, std::string url, std::vector<http_header> headers = {},
                 std::size_t body_limit = http_request{}.body_limit)
{
    // When no limit is given, the default comes from a default-constructed `http_request`, so the
    // transport's own default applies.
    return client.get(http_request{std::move(url), std::move(headers), body_limit});
}

std::string describe(const http_outcome& outcome)
{
    // Summarises an outcome for failure messages, naming the failure kind or "ok" along with the
    // status and body size.
    return std::string(outcome.failure ? http_failure_name(*outcome.failure) : "ok") + ", status " +
           std::to_string(outcome.response.status) + ", " + std::to_string(outcome.response.body.size()) +
           " body bytes";
}

class LoopbackServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in `SetUp` stops the test, so no test runs against port 0.
        ASSERT_NE(trusted_port, 0) << "run through tests/wine/with_loopback_server";
    }

    // TCP connections the server has accepted. Each ask is a connection of its own from a client
    // of its own, so two asks with nothing between differ by exactly one.
    int server_connections()
    {
        winhttp_transport counter("Velmora connection counter");
        const http_outcome outcome = get(counter, address("/test/connections"));
        EXPECT_TRUE(outcome.ok()) << describe(outcome);
        // A body that is not a number reads as 0.
        return std::atoi(outcome.response.body.c_str());
    }

    // gtest builds a new fixture for each test, so each test starts with its own transport.
    winhttp_transport client{"Velmora Loopback Test/1"};
};

TEST_F(LoopbackServer, GzipAnswersAreDecodedToTheOriginalBytes)
{
    // Empty, tiny, and larger than one read of the client.
    for (const std::size_t size : {0u, 1u, 20'000u, 300'000u}) {
        SCOPED_TRACE(size);
        const http_outcome outcome = get(client, address("/test/gzip?bytes=" + std::to_string(size)));
        ASSERT_TRUE(outcome.ok()) << describe(outcome);
        EXPECT_EQ(outcome.response.status, 200);
        EXPECT_EQ(outcome.response.header("content-encoding"), "gzip");
        // The server tags each size with its own ETag, which the 304 test sends back.
        EXPECT_EQ(outcome.response.header("ETag"), "\"gzip-" + std::to_string(size) + "\"");
        EXPECT_TRUE(outcome.response.body == pattern(size)) << "the body is not the decoded original";
    }
}

TEST_F(LoopbackServer, MatchingEtagAnswers304)
{
    const http_outcome first = get(client, address("/test/gzip?bytes=5000"));
    ASSERT_TRUE(first.ok()) << describe(first);
    const auto etag = first.response.header("ETag");
    ASSERT_TRUE(etag);

    // A matching If-None-Match gets a 304 with an empty body. Unlike 404 or 500, this still counts
    // as `ok()`.
    const http_outcome again = get(client, address("/test/gzip?bytes=5000"), {{"If-None-Match", *etag}});
    ASSERT_TRUE(again.ok()) << describe(again);
    EXPECT_EQ(again.response.status, 304);
    EXPECT_EQ(again.response.body, "");
}

TEST_F(LoopbackServer, RedirectsAreFollowedUpToSix)
{
    struct hop_case {
        int hops;
        std::optional<http_failure> failure;
    };
    // Six hops are followed. The seventh makes the whole call fail with `too_many_redirects`.
    for (const hop_case c : {hop_case{1, std::nullopt}, hop_case{6, std::nullopt},
                             hop_case{7, http_failure::too_many_redirects}}) {
        SCOPED_TRACE(c.hops);
        const http_outcome outcome = get(client, address("/test/redirect?hops=" + std::to_string(c.hops)));
        EXPECT_EQ(outcome.failure, c.failure) << describe(outcome);
        if (!c.failure) {
            EXPECT_EQ(outcome.response.status, 200);
            EXPECT_EQ(outcome.response.body, "arrived after redirects");
        }
    }
}

TEST_F(LoopbackServer, RedirectToHttpIsNotFollowed)
{
    const int before = server_connections();
    // A transport of its own, so the connection count reflects only this one request.
    winhttp_transport fresh("Velmora Loopback Test/1");
    const http_outcome outcome = get(fresh, address("/test/redirect-to-http"));
    // A redirect from https to http is reported as `too_many_redirects`, not followed.
    EXPECT_EQ(outcome.failure, http_failure::too_many_redirects) << describe(outcome);
    EXPECT_NE(outcome.response.body, pattern(10));
    // The https request and the second count; a followed redirect would have connected again.
    EXPECT_EQ(server_connections() - before, 2);
}

TEST_F(LoopbackServer, ErrorStatusesAreFailuresWithTheirStatus)
{
    for (const int code : {404, 500}) {
        SCOPED_TRACE(code);
        const http_outcome outcome = get(client, address("/test/status?code=" + std::to_string(code)));
        // Error statuses fail with kind `status`, but the status, body and headers of the answer
        // are still returned.
        EXPECT_EQ(outcome.failure, http_failure::status) << describe(outcome);
        EXPECT_EQ(outcome.response.status, code);
        EXPECT_EQ(outcome.response.body, "status " + std::to_string(code) + " from the loopback server");
        EXPECT_EQ(outcome.response.header("Content-Type"), "text/plain");
    }
}

TEST_F(LoopbackServer, CertificatesAreCheckedForAuthorityAndName)
{
    struct certificate_case {
        const char* label;
        std::string url;
        std::optional<http_failure> failure;
    };
    ASSERT_NE(untrusted_port, 0);
    ASSERT_NE(wrong_name_port, 0);
    // Every other test shows the trusted certificate for localhost accepted. (Not by IP: Wine 8
    // refuses https://127.0.0.1 even with that address in the certificate, which Windows accepts.)
    const std::vector<certificate_case> cases = {
        {"from an authority nobody trusts", address("/test/plain?bytes=10", untrusted_port), http_failure::tls},
        {"trusted authority, another host's name", address("/test/plain?bytes=10", wrong_name_port), http_failure::tls},
    };
    for (const certificate_case& c : cases) {
        SCOPED_TRACE(c.label);
        const http_outcome outcome = get(client, c.url);
        EXPECT_EQ(outcome.failure, c.failure) << describe(outcome);
        // A TLS failure leaves the body empty.
        EXPECT_EQ(outcome.response.body, c.failure ? "" : pattern(10));
    }
}

TEST_F(LoopbackServer, AnythingButHttpsIsRefusedWithoutConnecting)
{
    const int before = server_connections();
    // Uppercase "HTTPS" is refused along with http and ftp. So are an address with no host, a
    // space in the path, CR LF in the host, bytes that are not text, and the empty string.
    for (const std::string& url : {address("/test/plain?bytes=10", trusted_port, "http"),
                                  address("/test/plain?bytes=10", trusted_port, "HTTPS"),
                                  address("/test/plain?bytes=10", trusted_port, "ftp"), std::string("https://"),
                                  std::string("https://localhost:" + std::to_string(trusted_port) + "/a b"),
                                  std::string("https://localhost\r\nX-Injected: 1/"), std::string("\xff\xfe"),
                                  std::string()}) {
        SCOPED_TRACE(url);
        const http_outcome outcome = get(client, url);
        EXPECT_EQ(outcome.failure, http_failure::not_https) << describe(outcome);
    }
    // A difference of 1 is only the second count's own connection, so none of the refused
    // addresses connected.
    EXPECT_EQ(server_connections() - before, 1) << "a refused address reached the server";
}

TEST_F(LoopbackServer, ClosedPortIsNoConnection)
{
    ASSERT_NE(closed_port, 0);
    const http_outcome outcome = get(client, address("/test/plain?bytes=10", closed_port));
    EXPECT_EQ(outcome.failure, http_failure::no_connection) << describe(outcome);
}

// What the server received, as [name, value] pairs in order.
std::vector<http_header> echoed_headers(const http_outcome& outcome)
{
    std::vector<http_header> headers;
    // Parsing with exceptions off marks bad JSON as discarded. Either bad JSON or a missing
    // "headers" gives an empty list, which the caller asserts against.
    const auto json = nlohmann::json::parse(outcome.response.body, nullptr, false);
    if (json.is_discarded() || !json.contains("headers"))
        return headers;
    for (const auto& pair : json["headers"])
        headers.push_back({pair.at(0).get<std::string>(), pair.at(1).get<std::string>()});
    return headers;
}

// Every matching value is collected in order, so a duplicated header would show as two values.
std::vector<std::string> values_of(const std::vector<http_header>& headers, std::string_view name)
{
    std::vector<std::string> values;
    for (const http_header& header : headers) {
        http_response one;
        // Each header is wrapped alone in a response, so the name is matched by `header`'s own
        // lookup rules.
        one.headers = {header};
        if (one.header(name))
            values.push_back(header.value);
    }
    return values;
}

TEST_F(LoopbackServer, RequestHeadersArriveAsSent)
{
    struct header_case {
        const char* label;
        std::vector<http_header> sent;
        std::vector<std::pair<std::string, std::vector<std::string>>> received;
    };
    // An empty list of expected values means the header must not arrive at all.
    const std::vector<header_case> cases = {
        {"the program's defaults", {}, {{"User-Agent", {constants::user_agent()}}, {"Accept-Encoding", {"gzip"}}}},
        {"an empty If-None-Match still goes out, custom headers too",
         {{"If-None-Match", ""}, {"X-Velmora-Test", "value with spaces"}},
         {{"If-None-Match", {""}}, {"X-Velmora-Test", {"value with spaces"}}, {"Accept-Encoding", {"gzip"}}}},
        {"a request's User-Agent replaces the default",
         {{"User-Agent", "Velmora Override/2"}},
         {{"User-Agent", {"Velmora Override/2"}}}},
        {"the client alone offers encodings, since it decodes gzip only",
         {{"Accept-Encoding", "br"}},
         {{"Accept-Encoding", {"gzip"}}}},
        {"a value that would smuggle in a header is left out",
         {{"X-Smuggler", "a\r\nX-Injected: b"}, {"Bad Name", "c"}, {"X-Kept", "d"}},
         {{"X-Smuggler", {}}, {"X-Injected", {}}, {"Bad Name", {}}, {"X-Kept", {"d"}}}},
    };
    for (const header_case& c : cases) {
        SCOPED_TRACE(c.label);
        // Runs on the process-wide client, so per-request headers must not leak from one case into
        // the next.
        const http_outcome outcome = get(shared_http_client(), address("/test/echo-headers"), c.sent);
        ASSERT_TRUE(outcome.ok()) << describe(outcome);
        const std::vector<http_header> received = echoed_headers(outcome);
        ASSERT_FALSE(received.empty()) << outcome.response.body;
        for (const auto& [name, values] : c.received)
            EXPECT_EQ(values_of(received, name), values) << name << " in " << outcome.response.body;
    }
}

TEST_F(LoopbackServer, NonAsciiAddressArrivesAsItsUtf8)
{
    // Cyrillic and a character beyond the BMP (a surrogate pair in UTF-16) in the query.
    const std::string query = "?q=\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87&e=\xf0\x9f\x98\x80";
    const http_outcome outcome = get(client, address("/test/echo-headers" + query));
    ASSERT_TRUE(outcome.ok()) << describe(outcome);
    const auto json = nlohmann::json::parse(outcome.response.body, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << outcome.response.body;
    // The server echoes the request target. Equality means the UTF-8 bytes of the query arrived
    // unchanged.
    EXPECT_EQ(json.value("target", ""), "/test/echo-headers" + query);
}

TEST_F(LoopbackServer, BodyIsCutAtTheLimitAfterDecoding)
{
    struct limit_case {
        const char* path;
        std::size_t limit;
    };
    // The limit applies to decoded bytes, so 70,000 of a 300,000-byte gzip body gives exactly the
    // first 70,000 pattern bytes. A limit equal to the body size keeps the whole body.
    for (const limit_case c : {limit_case{"/test/gzip?bytes=300000", 70'000}, limit_case{"/test/gzip?bytes=300000", 1},
                               limit_case{"/test/plain?bytes=300000", 1'000}, limit_case{"/test/plain?bytes=10", 10}}) {
        SCOPED_TRACE(std::string(c.path) + " cut at " + std::to_string(c.limit));
        const http_outcome outcome = get(client, address(c.path), {}, c.limit);
        // A cut body is not a failure: the outcome stays `ok()`.
        ASSERT_TRUE(outcome.ok()) << describe(outcome);
        EXPECT_TRUE(outcome.response.body == pattern(c.limit)) << describe(outcome);
    }
}

TEST_F(LoopbackServer, BodyBrokenOffIsUnreadableWithStatusAndHeadersKept)
{
    // The second declares a length no allocation could hold.
    for (const char* path : {"/test/truncated?declared=100000&sent=1000", "/test/truncated?declared=4000000000&sent=10"}) {
        SCOPED_TRACE(path);
        const http_outcome outcome = get(client, address(path));
        // Each of the two is `body_unreadable`, while the status and the Content-Length header are
        // still reported.
        EXPECT_EQ(outcome.failure, http_failure::body_unreadable) << describe(outcome);
        EXPECT_EQ(outcome.response.status, 200);
        EXPECT_TRUE(outcome.response.header("Content-Length"));
    }
}

TEST_F(LoopbackServer, AnswerSlowerThanTheExchangeLimitIsTimeout)
{
    // One second for the whole answer. The server goes silent for five after the headers or after
    // part of the body; or it sends a byte every 0.2 s for 4 s, each wait short, the whole too long.
    // (Silence before the status line is not here: Wine 8 ignores the receive time-outs while it
    // waits for the headers, and answers only when the server closes.)
    for (const char* path : {"/test/stall?sent=0", "/test/stall?sent=600", "/test/trickle?bytes=20&interval=0.2"}) {
        SCOPED_TRACE(path);
        // `exchange_ms` bounds the whole answer, not each wait. In the trickle case, each wait is
        // 0.2 s, but the 4 s total is over the limit.
        winhttp_transport impatient("Velmora Loopback Test/1", winhttp_limits{.exchange_ms = 1'000});
        const http_outcome outcome = get(impatient, address(path));
        EXPECT_EQ(outcome.failure, http_failure::timeout) << describe(outcome);
    }
}

TEST_F(LoopbackServer, ConcurrentCallsOnTheSharedClientEachGetTheirOwnAnswer)
{
    constexpr int threads = 4;
    constexpr int calls = 5;
    std::vector<std::string> problems(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &problems] {
            for (int i = 0; i < calls; ++i) {
                // Sizes run from 1,000 to 20,000 and are different for every call, so an answer
                // delivered to the wrong caller shows up as a body mismatch.
                const std::size_t size = 1000u * (t * calls + i + 1);
                const http_outcome outcome =
                    get(shared_http_client(), address("/test/gzip?bytes=" + std::to_string(size)));
                if (!outcome.ok() || outcome.response.body != pattern(size))
                    problems[t] += "size " + std::to_string(size) + ": " + describe(outcome) + "; ";
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(problems[t], "") << "thread " << t;
}

}  // namespace
}  // namespace switcher::net
