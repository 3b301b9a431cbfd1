#pragma once
// The program's HTTPS client on WinHTTP, the system's own: it brings the system's trusted
// authorities, its proxy settings and its TLS versions without anything shipped by us.

#include "network/http_transport.h"

#include <windows.h>
#include <winhttp.h>

#include <memory>
#include <string_view>
#include <type_traits>

namespace switcher::net {

struct winhttp_closer {
    void operator()(HINTERNET handle) const noexcept { WinHttpCloseHandle(handle); }
};
using winhttp_handle = std::unique_ptr<std::remove_pointer_t<HINTERNET>, winhttp_closer>;

// How long a request may take before its outcome is `timeout`.
struct winhttp_limits {
    int resolve_ms = 30'000;
    int connect_ms = 30'000;
    // From the request sent to the body's last byte: the answer as a whole, not each wait for data,
    // so a server that trickles a byte at a time cannot hold a caller for long.
    int exchange_ms = 15'000;
};

// One WinHTTP session; every get opens its own connection and request on it, so concurrent calls
// share nothing but the session, which WinHTTP allows.
//
// Up to 6 redirects, never from https to http. Certificates are checked by the system against its
// trusted authorities and the host name; nothing here relaxes that.
class winhttp_transport final : public http_transport {
public:
    // `user_agent` (UTF-8) goes with every request that does not name its own. When WinHTTP cannot
    // open a session, every get answers no_connection. The program uses the default limits; tests
    // shorten them.
    explicit winhttp_transport(std::string_view user_agent, winhttp_limits limits = {}) noexcept;

    http_outcome get(const http_request& request) noexcept override;

private:
    winhttp_handle session_;
    winhttp_limits limits_;
};

}  // namespace switcher::net
