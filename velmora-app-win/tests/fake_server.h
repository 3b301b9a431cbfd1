#pragma once
// A content server in memory: answers each request with the next scripted outcome and keeps the
// requests it saw.

#include "network/http_transport.h"

#include <deque>
#include <string>
#include <vector>

namespace net_test {

using namespace switcher::net;

inline http_outcome answer(int status, std::string body = {}, std::vector<http_header> headers = {}) {
    http_outcome outcome;
    outcome.response.status = status;
    outcome.response.body = std::move(body);
    outcome.response.headers = std::move(headers);
    if (status >= 400) outcome.failure = http_failure::status;
    return outcome;
}

inline http_outcome failure(http_failure kind, int status = 0) {
    http_outcome outcome;
    outcome.failure = kind;
    outcome.response.status = status;
    return outcome;
}

class fake_server final : public http_transport {
public:
    void then(http_outcome outcome) { script_.push_back(std::move(outcome)); }

    http_outcome get(const http_request& request) noexcept override {
        requests.push_back(request);
        if (script_.empty()) return failure(http_failure::no_connection);
        http_outcome next = std::move(script_.front());
        script_.pop_front();
        return next;
    }

    // The value of header `name` in request `index`, or "<absent>".
    std::string sent_header(std::size_t index, const std::string& name) const {
        http_response headers;
        headers.headers = requests.at(index).headers;
        return headers.header(name).value_or("<absent>");
    }

    std::vector<http_request> requests;

private:
    std::deque<http_outcome> script_;
};

}  // namespace net_test
