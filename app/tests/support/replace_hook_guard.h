#pragma once
// Installs a before-replace hook for one scope and always takes it out again, so a failed
// assertion never leaves the next test's saves failing.

#include "util/replace_file_steps.h"

namespace test_support {

class ReplaceHookGuard {
public:
    explicit ReplaceHookGuard(sysutil::detail::before_replace_hook hook) {
        sysutil::detail::set_before_replace_hook(hook);
    }
    ~ReplaceHookGuard() { sysutil::detail::set_before_replace_hook(nullptr); }
    ReplaceHookGuard(const ReplaceHookGuard&) = delete;
    ReplaceHookGuard& operator=(const ReplaceHookGuard&) = delete;
};

}  // namespace test_support
