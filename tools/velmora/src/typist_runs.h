#pragma once
// Lines typed on all cores: the items split into one contiguous run per core, each run typed on a
// simulated desktop of its own (a pipeline_typist per thread). Every line starts in a fresh
// window, so the runs answer exactly what one typist going through all of them would.

#include "pipeline_typist.h"

#include <cstddef>
#include <filesystem>
#include <functional>

namespace velmora_tool {

// How many runs `count` items are split into: one per core, never more than there are items,
// at least one.
std::size_t typist_run_count(std::size_t count);

// Calls work(typist, run, first, last) for each of the typist_run_count(count) runs, the run-th
// covering items [first, last), each on a thread with its own typist over `pair`'s layouts.
// Returns when every run has ended; the first exception a run threw (a layout that cannot be
// read) then reaches the caller.
void for_each_typist_run(const std::filesystem::path& layout_folder, const layout_pair& pair, std::size_t count,
                         const std::function<void(pipeline_typist&, std::size_t, std::size_t, std::size_t)>& work);

}  // namespace velmora_tool
