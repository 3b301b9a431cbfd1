#include "util/debug_output.h"

#include <atomic>

namespace sysutil {
namespace {

std::atomic<debug_output_sink> current_sink{nullptr};

}  // namespace

void debug_output(std::string_view text) noexcept
{
    if (const debug_output_sink sink = current_sink.load(std::memory_order_acquire))
        sink(text);
    else
        detail::write_system_debug_output(text);
}

debug_output_sink set_debug_output_sink(debug_output_sink sink) noexcept
{
    return current_sink.exchange(sink, std::memory_order_acq_rel);
}

}  // namespace sysutil
