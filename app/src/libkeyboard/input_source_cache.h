#pragma once
// The input sources of one layout system, each created once and kept: the program's cache holds
// the layouts Windows has installed; a simulated desktop keeps one over its folder of layout DLLs.

#include "libkeyboard/input_source.h"
#include "libkeyboard/layout_system.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace libkeyboard {

class input_source_cache {
public:
    // Null `system` means the platform's: on Windows the Win32 system (the layouts Windows has
    // installed), natively a system that loads no DLL, so every source is disabled.
    explicit input_source_cache(std::shared_ptr<layout_system> system = nullptr);
    input_source_cache(const input_source_cache&) = delete;
    input_source_cache& operator=(const input_source_cache&) = delete;

    // The source of `hkl`, created through the system on first request and the same object on
    // every later one (disabled sources included). Never null; safe from several threads at once.
    input_source_ptr get(hkl_t hkl);

private:
    struct slot;

    std::mutex lock_;
    std::shared_ptr<layout_system> system_;
    std::unordered_map<hkl_t, std::shared_ptr<slot>> slots_;
};

}  // namespace libkeyboard
