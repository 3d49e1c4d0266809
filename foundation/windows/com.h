// COM on the calling thread, and memory from its allocator.
#pragma once

#include "foundation/windows/handles.h"

#include <objbase.h>

template <typename T>
using UniqueCoTaskMem = UniqueResource<T*, CoTaskMemFree>;

// Leaves the host's thread as it was found.
class [[nodiscard]] ScopedCom
{
public:
    ScopedCom() : m_initialised(SUCCEEDED(CoInitialize(nullptr))) {}
    ScopedCom(const ScopedCom&) = delete;
    ScopedCom& operator=(const ScopedCom&) = delete;

    ~ScopedCom()
    {
        if (m_initialised)
            CoUninitialize();
    }

private:
    bool m_initialised;
};
