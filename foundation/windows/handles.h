// Owners for the handles of Windows. Any other kind takes one line: UniqueResource<HMENU, DestroyMenu>.
#pragma once

#include "foundation/windows/win32.h"

#include <utility>

template <typename Handle, auto Close>
class UniqueResource
{
public:
    UniqueResource() = default;
    explicit UniqueResource(Handle handle) : m_handle(handle) {}
    UniqueResource(UniqueResource&& other) noexcept : m_handle(other.Release()) {}
    ~UniqueResource() { Reset(); }

    UniqueResource& operator=(UniqueResource&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }

    explicit operator bool() const { return m_handle != Handle{}; }
    Handle Get() const { return m_handle; }
    [[nodiscard]] Handle Release() { return std::exchange(m_handle, Handle{}); }

    void Reset(Handle handle = Handle{})
    {
        if (const Handle old = std::exchange(m_handle, handle))
            Close(old);
    }

    // For a call that stores a new handle through a pointer.
    Handle* Put()
    {
        Reset();
        return &m_handle;
    }

private:
    Handle m_handle{};
};

using UniqueHandle = UniqueResource<HANDLE, CloseHandle>;
using UniqueFind = UniqueResource<HANDLE, FindClose>;
using UniqueModule = UniqueResource<HMODULE, FreeLibrary>;
using UniqueRegKey = UniqueResource<HKEY, RegCloseKey>;
using UniqueGlobal = UniqueResource<HGLOBAL, GlobalFree>;

template <typename T>
using UniqueLocal = UniqueResource<T*, LocalFree>;

// For the calls that report failure as INVALID_HANDLE_VALUE.
inline HANDLE NullIfInvalid(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}
