#pragma once
// What the restore action needs of a low-level hook: putting it back after the system dropped it.
// The Win32 hook owner implements it; native tests count the calls.

namespace hooks {

class hook_owner {
public:
    virtual ~hook_owner() = default;
    // Removes the hook if installed and installs it again; true when the new installation worked.
    virtual bool restore() = 0;
};

}  // namespace hooks
