#include "network/windows/winhttp_transport.h"

#include "constants/program_version.h"
#include "network/gzip_decoder.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace switcher::net {
namespace {

constexpr DWORD max_redirects = 6;
constexpr DWORD read_chunk = 64 * 1024;
// A Content-Length only sizes the first allocation; a lying server gets at most this much up
// front, and the body grows as bytes really arrive.
constexpr std::size_t max_initial_capacity = 16 * 1024 * 1024;

// Reports the request's failure and keeps what arrived of the answer.
struct failed {
    http_failure failure;
};

http_failure failure_from(DWORD error) noexcept
{
    switch (error) {
    case ERROR_WINHTTP_TIMEOUT:
    case WSAETIMEDOUT:  // Wine's answer when a wait for body data runs out
        return http_failure::timeout;
    // Raised past the redirect limit, and by Wine also for a redirect from https to http.
    case ERROR_WINHTTP_REDIRECT_FAILED:
        return http_failure::too_many_redirects;
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:  // Wine's answer to an untrusted authority
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
    case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED:
        return http_failure::tls;
    case ERROR_WINHTTP_INVALID_URL:
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
        return http_failure::not_https;
    default:
        // Name not resolved, cannot connect, connection reset or aborted, no network, a server
        // that does not speak HTTP: all mean the same to the callers.
        return http_failure::no_connection;
    }
}

std::string_view trim(std::string_view text) noexcept
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// UTF-8 to UTF-16; nothing for ill-formed UTF-8, which no address or header of ours contains.
std::optional<std::wstring> to_wide(std::string_view utf8)
{
    if (utf8.empty())
        return std::wstring();
    if (utf8.size() > INT_MAX)
        return std::nullopt;
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string to_utf8(std::wstring_view wide)
{
    if (wide.empty() || wide.size() > INT_MAX / 3)
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// A header we can put on the wire as it is: a name without separators or controls, a value
// without line breaks (an ETag the server sent us comes back here as If-None-Match, and must not
// smuggle in headers of its own). An empty value is fine: it is sent as an empty header.
bool sendable(const http_header& header) noexcept
{
    if (header.name.empty())
        return false;
    for (char c : header.name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == ':')
            return false;
    }
    return header.value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// The request's own headers as one block for WinHttpAddRequestHeaders. A header the request
// cannot send safely is left out: the answer is then the full one, as if it had never been asked.
std::wstring header_block(const http_request& request)
{
    std::wstring block = L"Accept-Encoding: gzip\r\n";
    for (const http_header& header : request.headers) {
        // We decode gzip and nothing else, so the offer is ours to make.
        if (!sendable(header) || same_ascii_case_blind(header.name, "Accept-Encoding"))
            continue;
        const auto name = to_wide(header.name);
        const auto value = to_wide(header.value);
        if (!name || !value)
            continue;
        block += *name;
        block += L": ";
        block += *value;
        block += L"\r\n";
    }
    return block;
}

std::optional<std::wstring> query_text(HINTERNET request, DWORD what)
{
    DWORD bytes = 0;
    WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &bytes,
                        WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0)
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (!WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &bytes,
                             WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    text.resize(bytes / sizeof(wchar_t));
    return text;
}

// "HTTP/1.1 200 OK\r\nName: value\r\n...\r\n\r\n" into name/value pairs; the status line and
// anything without a colon are skipped.
std::vector<http_header> parse_headers(std::wstring_view raw)
{
    std::vector<http_header> headers;
    const std::string text = to_utf8(raw);
    std::string_view rest = text;
    bool status_line = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        if (std::exchange(status_line, false))
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            continue;
        headers.push_back({std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
    }
    return headers;
}

std::optional<std::uint64_t> content_length(const http_response& response)
{
    const auto text = response.header("Content-Length");
    if (!text)
        return std::nullopt;
    const std::string_view digits = trim(*text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Milliseconds since an arbitrary start that never wraps (GetTickCount64 exists from Vista on).
ULONGLONG now_ms() noexcept { return GetTickCount64(); }

// The send and each wait for data get the exchange's whole time at most, and each wait only what
// is left of it.
class exchange_clock {
public:
    explicit exchange_clock(int exchange_ms) noexcept : deadline_(now_ms() + static_cast<ULONGLONG>(exchange_ms)) {}

    // Limits the request's next wait for data to what is left of the exchange; false once
    // nothing is left.
    bool limit_next_wait(HINTERNET request) const noexcept
    {
        const ULONGLONG now = now_ms();
        if (now >= deadline_)
            return false;
        DWORD left = static_cast<DWORD>(deadline_ - now);
        WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_TIMEOUT, &left, sizeof left);
        WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &left, sizeof left);
        return true;
    }

private:
    ULONGLONG deadline_;
};

// Reads the body into response.body: decoded, cut at the limit. Throws `failed`.
void read_body(HINTERNET request, const http_request& asked, const exchange_clock& clock, http_response& response)
{
    // These never have a body, whatever representation headers come along (servers often repeat
    // Content-Encoding on a 304).
    if (response.status == 304 || response.status == 204)
        return;
    const std::size_t limit = asked.body_limit;
    const auto declared = content_length(response);
    const auto encoding = response.header("Content-Encoding");
    const std::string_view coding = encoding ? trim(*encoding) : std::string_view();
    const bool gzip = same_ascii_case_blind(coding, "gzip") || same_ascii_case_blind(coding, "x-gzip");
    if (!coding.empty() && !gzip && !same_ascii_case_blind(coding, "identity"))
        throw failed{http_failure::body_unreadable};  // an encoding we never offered
    if (declared)
        response.body.reserve(static_cast<std::size_t>(std::min<std::uint64_t>({*declared, limit, max_initial_capacity})));

    std::optional<gzip_decoder> decoder;
    if (gzip)
        decoder.emplace(limit);
    std::string chunk(read_chunk, '\0');
    std::uint64_t received = 0;
    for (;;) {
        if (!clock.limit_next_wait(request))
            throw failed{http_failure::timeout};
        // Asking what has arrived first returns as soon as anything has; a bare WinHttpReadData
        // (Wine's at least) waits to fill the buffer, so a server that trickles bytes would hold
        // the caller far past the exchange's time.
        DWORD available = 0;
        DWORD got = 0;
        if (!WinHttpQueryDataAvailable(request, &available) ||
            (available != 0 && !WinHttpReadData(request, chunk.data(), std::min(available, read_chunk), &got))) {
            const DWORD error = GetLastError();
            throw failed{failure_from(error) == http_failure::timeout ? http_failure::timeout
                                                                      : http_failure::body_unreadable};
        }
        if (got == 0)
            break;
        received += got;
        const std::string_view piece(chunk.data(), got);
        if (decoder) {
            switch (decoder->feed(piece, response.body)) {
            case gzip_decoder::progress::more:
                continue;
            case gzip_decoder::progress::done:
            case gzip_decoder::progress::full:
                return;
            case gzip_decoder::progress::corrupt:
                throw failed{http_failure::body_unreadable};
            }
        }
        const std::size_t room = limit - response.body.size();
        response.body.append(piece.substr(0, room));
        if (response.body.size() >= limit)
            return;
    }
    // WinHTTP (Wine's at least) reports a connection closed early as the body's end: the
    // declared length and the gzip trailer tell a whole body from a cut one.
    if (declared && received < *declared)
        throw failed{http_failure::body_unreadable};
    // No bytes at all is an empty body, encoded or not.
    if (decoder && received > 0 && decoder->state() != gzip_decoder::progress::done)
        throw failed{http_failure::body_unreadable};
}

// The exchange itself; fills `outcome.response` as the answer arrives. Throws `failed`.
void exchange(HINTERNET session, const winhttp_limits& limits, const http_request& asked, http_outcome& outcome)
{
    // The scheme is checked on the bytes as given: WinHttpCrackUrl would also take "HTTPS://" or
    // "http://" with the secure flag set later.
    if (!asked.url.starts_with("https://"))
        throw failed{http_failure::not_https};
    const auto url = to_wide(asked.url);
    if (!url || url->find_first_of(std::wstring_view(L"\r\n\0 ", 4)) != std::wstring::npos)
        throw failed{http_failure::not_https};
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url->c_str(), static_cast<DWORD>(url->size()), 0, &parts) ||
        parts.nScheme != INTERNET_SCHEME_HTTPS || parts.dwHostNameLength == 0)
        throw failed{http_failure::not_https};
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath ? parts.lpszUrlPath : L"", parts.lpszUrlPath ? parts.dwUrlPathLength : 0);
    if (parts.lpszExtraInfo)
        path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty())
        path = L"/";

    if (!session)
        throw failed{http_failure::no_connection};
    const winhttp_handle connection(WinHttpConnect(session, host.c_str(), parts.nPort, 0));
    if (!connection)
        throw failed{failure_from(GetLastError())};
    const winhttp_handle request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr,
                                                    WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                    WINHTTP_FLAG_SECURE));
    if (!request)
        throw failed{failure_from(GetLastError())};

    DWORD redirects = max_redirects;
    WinHttpSetOption(request.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof redirects);
    // The default already, stated so that no later default can loosen it.
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
    WinHttpSetOption(request.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);

    // WINHTTP_ADDREQ_FLAG_ADD alone: REPLACE reads an empty value as "remove this header", and an
    // empty If-None-Match must still go out (under Wine it does). A User-Agent given
    // here wins over the session's.
    const std::wstring headers = header_block(asked);
    if (!WinHttpAddRequestHeaders(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                  WINHTTP_ADDREQ_FLAG_ADD))
        throw failed{failure_from(GetLastError())};

    if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0))
        throw failed{failure_from(GetLastError())};
    const exchange_clock clock(limits.exchange_ms);
    if (!clock.limit_next_wait(request.get()))
        throw failed{http_failure::timeout};
    if (!WinHttpReceiveResponse(request.get(), nullptr))
        throw failed{failure_from(GetLastError())};

    DWORD status = 0;
    DWORD status_size = sizeof status;
    if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &status_size, WINHTTP_NO_HEADER_INDEX))
        throw failed{http_failure::no_connection};
    outcome.response.status = static_cast<int>(status);
    if (const auto raw = query_text(request.get(), WINHTTP_QUERY_RAW_HEADERS_CRLF))
        outcome.response.headers = parse_headers(*raw);

    if (status >= 400) {
        // The error page is kept for the log if it can be read; its loss changes nothing.
        try {
            read_body(request.get(), asked, clock, outcome.response);
        } catch (...) {
        }
        throw failed{http_failure::status};
    }
    // A redirect handed back rather than followed is one WinHTTP refused (Windows does so for
    // https to http): the answer the caller wanted is not here.
    if (status >= 300 && status != 304 && outcome.response.header("Location"))
        throw failed{http_failure::too_many_redirects};
    read_body(request.get(), asked, clock, outcome.response);
}

}  // namespace

winhttp_transport::winhttp_transport(std::string_view user_agent, winhttp_limits limits) noexcept
    : limits_(limits)
{
    try {
        const auto agent = to_wide(user_agent);
        // The default proxy: what the user set for WinHTTP (netsh winhttp), else a direct connection.
        session_.reset(WinHttpOpen(agent ? agent->c_str() : L"", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                   WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    } catch (const std::bad_alloc&) {
        return;
    }
    if (session_) {
        WinHttpSetTimeouts(session_.get(), limits_.resolve_ms, limits_.connect_ms, limits_.exchange_ms,
                           limits_.exchange_ms);
        DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
        WinHttpSetOption(session_.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
    }
}

http_outcome winhttp_transport::get(const http_request& request) noexcept
{
    http_outcome outcome;
    try {
        exchange(session_.get(), limits_, request, outcome);
    } catch (const failed& failure) {
        outcome.failure = failure.failure;
    } catch (...) {
        // Out of memory: before an answer there is nothing to keep; after, the body is what broke.
        outcome.failure = outcome.response.status ? http_failure::body_unreadable : http_failure::no_connection;
    }
    return outcome;
}

http_transport& shared_http_client()
{
    // A function-local static: created once, on first use, safely from any thread.
    static winhttp_transport client(constants::user_agent());
    return client;
}

}  // namespace switcher::net
