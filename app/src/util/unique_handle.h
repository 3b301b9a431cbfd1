#pragma once
// Sole ownership of a system handle: closed exactly once, when the owner goes away or is reset.
// `Deleter` is a default-constructible type whose call operator closes a valid handle. The value
// that means "no handle" is T{} unless the deleter says otherwise with a static invalid().

#include <utility>

namespace sysutil {

template <typename T, typename Deleter>
class unique_handle {
public:
    static T invalid() noexcept
    {
        if constexpr (requires { Deleter::invalid(); })
            return Deleter::invalid();
        else
            return T{};
    }

    unique_handle() noexcept = default;
    explicit unique_handle(T handle) noexcept : handle_(handle) {}
    unique_handle(unique_handle&& other) noexcept : handle_(other.release()) {}
    unique_handle& operator=(unique_handle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    unique_handle(const unique_handle&) = delete;
    unique_handle& operator=(const unique_handle&) = delete;
    ~unique_handle() { reset(); }

    T get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != invalid(); }

    // Gives the handle up without closing it.
    T release() noexcept { return std::exchange(handle_, invalid()); }

    void reset(T handle = invalid()) noexcept
    {
        const T old = std::exchange(handle_, handle);
        if (old != invalid())
            Deleter{}(old);
    }

    // Closes what is held and hands out the slot, for functions that return a handle through a
    // pointer argument (RegOpenKeyExW and the like).
    T* put() noexcept
    {
        reset();
        return &handle_;
    }

private:
    T handle_ = invalid();
};

}  // namespace sysutil
