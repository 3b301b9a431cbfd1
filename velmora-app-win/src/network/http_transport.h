#pragma once
// How the program talks to its content server: one GET at a time, HTTPS only. The model refresh,
// the update service and the appcast check all go through this interface, so their logic is
// tested natively against a fake server; the program's implementation is WinHTTP
// (windows/winhttp_transport.cpp).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace switcher::net {

struct http_header {
    std::string name;
    std::string value;
};

struct http_request {
    // "https://host[:port]/path[?query]". Anything else is refused before a connection is made.
    std::string url;
    // Sent besides the client's own. A "User-Agent" given here replaces the client's default one;
    // "Accept-Encoding: gzip" is always sent and gzip answers are decoded by the client.
    std::vector<http_header> headers;
    // The body is cut after this many bytes (after decoding).
    std::size_t body_limit = 10'000'000;
};

enum class http_failure : std::uint8_t {
    not_https,           // the address does not begin with "https://", or cannot be parsed
    no_connection,       // name not resolved, connection refused or reset, no network
    tls,                 // handshake failed, certificate not trusted, expired or for another name
    timeout,             // no answer within the client's time limits
    too_many_redirects,  // more than 6 redirects, or one that would leave https (never followed)
    status,              // the server answered with a status of 400 or above
    body_unreadable,     // the status and headers arrived, reading the body broke off
};

// Header names and codings compare this way: ASCII letters without regard to case.
bool same_ascii_case_blind(std::string_view a, std::string_view b) noexcept;

// "not_https", "no_connection", ... for logs and test messages.
std::string_view http_failure_name(http_failure failure) noexcept;

struct http_response {
    // The final answer's status after redirects; with http_failure::status, the 4xx/5xx status.
    int status = 0;
    // The final answer's headers in the order received.
    std::vector<http_header> headers;
    // The decoded body, at most request.body_limit bytes.
    std::string body;

    // The first header of that name, compared without regard to ASCII case.
    std::optional<std::string> header(std::string_view name) const;
};

struct http_outcome {
    // Empty when the request succeeded (status below 400, body read).
    std::optional<http_failure> failure;
    // On success the whole answer; with status and body_unreadable failures, what arrived of it.
    http_response response;

    bool ok() const noexcept { return !failure.has_value(); }
};

class http_transport {
public:
    virtual ~http_transport() = default;
    // Sends one GET and waits for the answer. Safe to call from several threads at once. Never
    // throws: every failure is an outcome.
    virtual http_outcome get(const http_request& request) noexcept = 0;
};

// The program's one client, created on first use and shared by every caller in the process
// (WinHTTP on Windows; in native builds a client that answers every request with
// no_connection, since nothing native talks to a server).
http_transport& shared_http_client();

}  // namespace switcher::net
