// Owners for OLE's descriptions of data and for the media that carry it, and copies that stand on their own.
#pragma once

#include "foundation/memory/owned.h"
#include "foundation/windows/com.h"

#include <ole2.h>

constexpr FORMATETC GlobalMemoryFormat(CLIPFORMAT format)
{
    return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The copy has a target device of its own, which its receiver frees.
[[nodiscard]] bool CopyFormat(const FORMATETC& source, FORMATETC& copy);

// Releasing the copy leaves the source as it is.
[[nodiscard]] bool CopyMedium(const STGMEDIUM& source, CLIPFORMAT format, STGMEDIUM& copy);

class OwnedFormat : public CMemObject
{
public:
    // Null when memory is out.
    static Owned<OwnedFormat> CopyOf(const FORMATETC& format);

    const FORMATETC& Get() const { return m_format; }

private:
    FORMATETC m_format = {};
    UniqueCoTaskMem<DVTARGETDEVICE> m_device;
};

class OwnedMedium : public CMemObject
{
public:
    OwnedMedium() = default;
    OwnedMedium(const OwnedMedium&) = delete;
    OwnedMedium& operator=(const OwnedMedium&) = delete;
    ~OwnedMedium() { Reset(); }

    const STGMEDIUM& Get() const { return m_medium; }
    void Reset(const STGMEDIUM& medium = {});

    // False, and empty, unless the object answers exactly S_OK.
    bool Fetch(IDataObject& data, FORMATETC format);

private:
    STGMEDIUM m_medium = {};
};
