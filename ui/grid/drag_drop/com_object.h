// Reference counting for the grid's OLE objects, each of which has a single interface.
#pragma once

#include "foundation/memory/owned.h"
#include "foundation/windows/win32.h"

#include <ole2.h>

struct ComReleaser
{
    void operator()(IUnknown* object) const { object->Release(); }
};

// Owns one reference.
template <typename T>
using ComPtr = std::unique_ptr<T, ComReleaser>;

// Starts with its maker's reference. The virtual functions added here and below follow those of the interface.
template <typename Interface>
class ComObject : public Interface, public CMemObject
{
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = id == IID_IUnknown || id == __uuidof(Interface) ? static_cast<Interface*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_references); }

    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG remaining = InterlockedDecrement(&m_references);
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    virtual ~ComObject() = default;

private:
    LONG m_references = 1;
};

// Null when memory is out.
template <typename T, typename... Args>
[[nodiscard]] ComPtr<T> MakeComObject(Args&&... args)
{
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

// Null when the system has no such class.
template <typename Interface>
ComPtr<Interface> CreateComInstance(REFCLSID classId)
{
    void* object = nullptr;
    const HRESULT result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), &object);
    return ComPtr<Interface>(SUCCEEDED(result) ? static_cast<Interface*>(object) : nullptr);
}
