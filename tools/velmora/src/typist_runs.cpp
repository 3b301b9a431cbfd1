#include "typist_runs.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora_tool {

std::size_t typist_run_count(std::size_t count) {
    const std::size_t cores = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min(cores, count));
}

void for_each_typist_run(const std::filesystem::path& layout_folder, const layout_pair& pair, std::size_t count,
                         const std::function<void(pipeline_typist&, std::size_t, std::size_t, std::size_t)>& work) {
    const std::size_t runs = typist_run_count(count);
    std::mutex failure_lock;
    std::exception_ptr failure;
    const auto run = [&](std::size_t index) {
        try {
            pipeline_typist typist(layout_folder, pair);
            work(typist, index, count * index / runs, count * (index + 1) / runs);
        } catch (...) {
            const std::lock_guard guard(failure_lock);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(runs - 1);
    for (std::size_t index = 1; index < runs; ++index) threads.emplace_back(run, index);
    run(0);
    for (auto& thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace velmora_tool
