#pragma once
// A kernel handle (process, thread, token) closed when it goes out of scope,
// on every path out of the call that opened it.
#include "platform/win32/win32_api.h"

namespace pivral::win32 {

class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    ~ScopedHandle()
    {
        if (handle_ != nullptr) ::CloseHandle(handle_);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    HANDLE Get() const { return handle_; }
    // For the calls that hand a handle out through a pointer.
    HANDLE* Receive() { return &handle_; }

private:
    HANDLE handle_;
};

}  // namespace pivral::win32
