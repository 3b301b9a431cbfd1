#pragma once
// Asking the update service which program version is the newest. One GET identifying the
// installation, the running version and Windows; the answer is a MessagePack map whose member
// "velmora-win" holds the newest version code.

#include "network/http_transport.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace switcher::net {

// Path of the update service below the content server.
inline constexpr std::string_view update_service_path = "/api/v1/update";

// The request for `running_code` (reduced modulo 100,000,000) from installation `install_id`
// (sent as "unknown" when it is not UTF-8 or holds control characters, which could otherwise
// end the header early) on Windows `os_version` ("10.0.22631" or "Unknown").
http_request update_service_request(std::string_view server, std::uint32_t running_code, std::string_view install_id,
                                    std::string_view os_version);

// The newest version code in a service answer: the first "velmora-win" member of a MessagePack
// map, when it is an integer that is not negative (its low 32 bits). 0 for anything else: no
// valid MessagePack (empty included), nesting beyond 1,024 levels, not a map, no such member, or
// a member of another type.
std::uint32_t newest_version_in_answer(std::string_view body) noexcept;

// Sends the request and reads the answer; 0 when the request fails (no answer, status 400 and
// above) or the answer holds no version. Never throws.
std::uint32_t check_update(http_transport& transport, std::string_view server, std::uint32_t running_code,
                           std::string_view install_id, std::string_view os_version) noexcept;

// `text` as an application/x-www-form-urlencoded value: ASCII letters, digits and "-._*" kept,
// space as "+", every other byte as %XX.
std::string form_encode(std::string_view text);

}  // namespace switcher::net
