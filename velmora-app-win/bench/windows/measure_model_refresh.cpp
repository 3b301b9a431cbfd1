// Benchmark, not a test: one model refresh over the real WinHTTP client against a server, with an
// empty cache (the whole model comes down) and with a cached model (the server answers 304).
// Prints the median and the range of each, in milliseconds, and the body bytes received.
//
//   measure_model_refresh ADDRESS [RUNS]
#include "constants/program_version.h"
#include "network/model_cache.h"
#include "network/remote_model.h"
#include "network/windows/winhttp_transport.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using switcher::net::http_outcome;
using switcher::net::http_request;

// Counts what the client received on the way through.
class counting_transport final : public switcher::net::http_transport {
public:
    explicit counting_transport(switcher::net::http_transport& inner) : inner_(inner) {}
    http_outcome get(const http_request& request) noexcept override {
        http_outcome outcome = inner_.get(request);
        last_status = outcome.response.status;
        last_body = outcome.response.body.size();
        return outcome;
    }
    int last_status = 0;
    std::size_t last_body = 0;

private:
    switcher::net::http_transport& inner_;
};

struct figures {
    double median = 0, low = 0, high = 0;
};

figures summary(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: measure_model_refresh ADDRESS [RUNS]\n", stderr);
        return 2;
    }
    std::string address;
    for (const wchar_t* c = argv[1]; *c != 0; ++c) address.push_back(static_cast<char>(*c));
    const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 10;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"velmora-measure-refresh";
    switcher::net::winhttp_transport client(switcher::constants::user_agent());
    counting_transport counted(client);
    const switcher::net::model_cache cache(folder);

    const auto refresh_ms = [&] {
        const auto start = std::chrono::steady_clock::now();
        const auto answer = switcher::net::fetch_remote_model(counted, cache, address, switcher::constants::user_agent());
        const auto stop = std::chrono::steady_clock::now();
        if (!std::holds_alternative<core::Logos>(answer)) {
            std::fprintf(stderr, "the refresh failed: status %d\n", counted.last_status);
            std::exit(1);
        }
        return std::chrono::duration<double, std::milli>(stop - start).count();
    };

    std::vector<double> cold, warm;
    std::size_t cold_bytes = 0, warm_bytes = 0;
    int cold_status = 0, warm_status = 0;
    for (int i = 0; i < runs; ++i) {
        std::filesystem::remove_all(folder);
        cold.push_back(refresh_ms());
        cold_bytes = counted.last_body;
        cold_status = counted.last_status;
        warm.push_back(refresh_ms());
        warm_bytes = counted.last_body;
        warm_status = counted.last_status;
    }
    std::filesystem::remove_all(folder);
    const figures c = summary(cold), w = summary(warm);
    std::printf("no cached model: status %d, body %zu bytes, %.1f ms median (%.1f-%.1f) over %d runs\n", cold_status,
                cold_bytes, c.median, c.low, c.high, runs);
    std::printf("cached model:    status %d, body %zu bytes, %.1f ms median (%.1f-%.1f) over %d runs\n", warm_status,
                warm_bytes, w.median, w.low, w.high, runs);
    return 0;
}
