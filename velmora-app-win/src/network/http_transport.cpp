/*
 * Case-blind ASCII comparison for header names, the failure names for logs, and the response's
 * header lookup built on that comparison.
 */
#include "network/http_transport.h"

namespace switcher::net {
namespace {

char ascii_lower(char c) noexcept {
    // Only A to Z are folded, so bytes above 127 compare exactly and no locale is consulted.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool same_ascii_case_blind(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

std::string_view http_failure_name(http_failure failure) noexcept {
    switch (failure) {
    case http_failure::not_https: return "not_https";
    case http_failure::no_connection: return "no_connection";
    case http_failure::tls: return "tls";
    case http_failure::timeout: return "timeout";
    case http_failure::too_many_redirects: return "too_many_redirects";
    case http_failure::status: return "status";
    case http_failure::body_unreadable: return "body_unreadable";
    }
    // Only a value outside the enumerators gets here.
    return "unknown";
}

std::optional<std::string> http_response::header(std::string_view name) const {
    for (const http_header& entry : headers) {
        // The first match in received order wins; later duplicates are never seen.
        if (same_ascii_case_blind(entry.name, name)) return entry.value;
    }
    return std::nullopt;
}

}  // namespace switcher::net
