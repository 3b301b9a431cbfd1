/*
 * Builds the update-service request, reads the newest version code from its MessagePack answer,
 * and joins the two in check_update. The running code, reduced to eight digits, goes into both a
 * form-encoded query and a header, beside the install id and the OS text. The answer must be a map
 * whose expected key holds a positive integer. Every failure becomes 0.
 */
#include "network/update_service.h"

#include "util/utf8.h"

#include <msgpack.hpp>

#include <string>

namespace switcher::net {
namespace {

// Nesting of maps and arrays accepted in an answer; the other limits stay msgpack's defaults.
constexpr std::size_t max_answer_depth = 1024;
// Keeps eight decimal digits: 2026092401 becomes 26092401.
constexpr std::uint32_t version_code_modulus = 100'000'000;

bool usable_header_value(std::string_view value) {
    // Control bytes, CR and LF among them, or invalid UTF-8 would break the header line, so such
    // an id is sent as "unknown".
    if (!aux::is_valid_utf8(value)) return false;
    for (const unsigned char c : value) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace

std::string form_encode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const unsigned char c : text) {
        // Letters, digits and - . _ * pass unchanged, a space becomes +, and every other byte
        // becomes %XX: ":" becomes %3A.
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '*';
        if (kept) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

http_request update_service_request(std::string_view server, std::uint32_t running_code, std::string_view install_id,
                                    std::string_view os_version) {
    const std::string version = std::to_string(running_code % version_code_modulus);
    http_request request;
    // For code 26092401 the query is ?c=velmora-win%3A26092401%3Astandard.
    request.url = std::string(server) + std::string(update_service_path) + "?c=" +
                  form_encode("velmora-win:" + version + ":standard");
    request.headers = {
        {"X-Velmora-InstallId", usable_header_value(install_id) ? std::string(install_id) : "unknown"},
        {"X-Velmora-Version", version},
        {"X-Velmora-OS", "Windows " + std::string(os_version)},
    };
    return request;
}

std::uint32_t newest_version_in_answer(std::string_view body) noexcept {
    try {
        // Every element takes at least one byte of the body, so no count or length beyond the
        // body's size can be genuine: refusing them keeps a few hostile bytes from reserving
        // gigabytes.
        const std::size_t most = body.size();
        const msgpack::unpack_limit limits(most, most, most, most, most, max_answer_depth);
        const msgpack::object_handle handle =
            msgpack::unpack(body.data(), body.size(), nullptr, nullptr, limits);
        const msgpack::object& answer = handle.get();
        // An array or a scalar at the top level carries no number.
        if (answer.type != msgpack::type::MAP) return 0;
        const msgpack::object_map& map = answer.via.map;
        for (std::uint32_t i = 0; i < map.size; ++i) {
            const msgpack::object& key = map.ptr[i].key;
            // Keys that are not strings are skipped, not refused.
            if (key.type != msgpack::type::STR) continue;
            if (std::string_view(key.via.str.ptr, key.via.str.size) != "velmora-win") continue;
            const msgpack::object& value = map.ptr[i].val;
            // The first matching key decides; a negative, float or string value gives 0 without
            // checking later duplicates.
            if (value.type != msgpack::type::POSITIVE_INTEGER) return 0;
            return static_cast<std::uint32_t>(value.via.u64);
        }
        return 0;
    } catch (...) {
        return 0;
    }
}

std::uint32_t check_update(http_transport& transport, std::string_view server, std::uint32_t running_code,
                           std::string_view install_id, std::string_view os_version) noexcept {
    try {
        const http_outcome outcome = transport.get(update_service_request(server, running_code, install_id, os_version));
        // A failed request, including a 4xx or 5xx status, gives 0 without reading the body.
        if (!outcome.ok()) return 0;
        return newest_version_in_answer(outcome.response.body);
    } catch (...) {
        return 0;
    }
}

}  // namespace switcher::net
