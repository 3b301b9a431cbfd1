// Native builds (the velmora tool, the tests) never reach a server: their shared client answers
// every request as if there were no network. Tests hand their own transport to the functions
// they exercise.
#include "network/http_transport.h"

namespace switcher::net {
namespace {

class offline_transport final : public http_transport {
public:
    http_outcome get(const http_request&) noexcept override { return {http_failure::no_connection, {}}; }
};

}  // namespace

http_transport& shared_http_client() {
    static offline_transport client;
    return client;
}

}  // namespace switcher::net
