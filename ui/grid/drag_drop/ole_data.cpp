/*
 * Copies formats and media so that each copy can be released without touching its source. Names,
 * target devices and handles are duplicated, while streams and storages are shared by reference
 * count. OwnedFormat and OwnedMedium hold the results and free them.
 */
#include "ui/grid/drag_drop/ole_data.h"

#include "ui/grid/drag_drop/com_object.h"

#include <cstring>
#include <cwchar>

namespace
{

// Releasing a file's medium deletes the file, unless the medium names some object as the file's owner.
class FileKeeper : public ComObject<IUnknown>
{
};

template <typename T>
T* DuplicateTaskMemory(const T* source, size_t size)
{
    // Receivers free such memory with CoTaskMemFree, so it has to come from this allocator.
    void* const copy = CoTaskMemAlloc(size);
    return static_cast<T*>(copy ? std::memcpy(copy, source, size) : nullptr);
}

IUnknown* Shared(IUnknown* object)
{
    if (object)
        object->AddRef();
    return object;
}

bool CopyFileMedium(const STGMEDIUM& source, STGMEDIUM& copy)
{
    ComPtr<IUnknown> owner(Shared(source.pUnkForRelease));
    if (!owner)
        owner = MakeComObject<FileKeeper>();
    const wchar_t* const name = source.lpszFileName;
    // The name is duplicated only once there is an owner, so a failure leaves nothing to free. The
    // size includes the terminator: "a.txt" takes 12 bytes.
    copy.lpszFileName = owner && name ? DuplicateTaskMemory(name, (std::wcslen(name) + 1) * sizeof *name) : nullptr;
    if (!copy.lpszFileName)
        return false;
    copy.pUnkForRelease = owner.release();
    return true;
}

// OleDuplicateData tells the kind of a handle by the clipboard format.
CLIPFORMAT FormatOfHandle(DWORD tymed, CLIPFORMAT format)
{
    switch (tymed)
    {
    case TYMED_GDI:
        // A bitmap offered under a registered format is still duplicated as a bitmap; by its own
        // format OleDuplicateData would take it for global memory.
        return format == CF_PALETTE ? CF_PALETTE : CF_BITMAP;
    case TYMED_MFPICT:
        return CF_METAFILEPICT;
    case TYMED_ENHMF:
        return CF_ENHMETAFILE;
    default:
        return format;
    }
}

bool CopyContent(const STGMEDIUM& source, CLIPFORMAT format, STGMEDIUM& copy)
{
    switch (source.tymed)
    {
    case TYMED_NULL:
        return true;
    case TYMED_FILE:
        return CopyFileMedium(source, copy);
    case TYMED_ISTREAM:
    case TYMED_ISTORAGE:
        copy = source;
        // The copy needs references of its own, since ReleaseStgMedium drops one on the interface
        // and one on the release object.
        Shared(source.tymed == TYMED_ISTREAM ? static_cast<IUnknown*>(source.pstm) : source.pstg);
        Shared(source.pUnkForRelease);
        return true;
    default:
        // Without the source's release object, so that the receiver frees the duplicate itself.
        copy.hGlobal = OleDuplicateData(source.hGlobal, FormatOfHandle(source.tymed, format), 0);
        return copy.hGlobal != nullptr;
    }
}

} // namespace

bool CopyFormat(const FORMATETC& source, FORMATETC& copy)
{
    copy = source;
    if (source.ptd)
        copy.ptd = DuplicateTaskMemory(source.ptd, source.ptd->tdSize);
    return copy.ptd || !source.ptd;
}

bool CopyMedium(const STGMEDIUM& source, CLIPFORMAT format, STGMEDIUM& copy)
{
    copy = {};
    if (!CopyContent(source, format, copy))
        return false;
    // Set last, so that a failed copy stays TYMED_NULL, for which there is nothing to release.
    copy.tymed = source.tymed;
    return true;
}

Owned<OwnedFormat> OwnedFormat::CopyOf(const FORMATETC& format)
{
    Owned<OwnedFormat> copy = MakeOwned<OwnedFormat>();
    if (!copy || !CopyFormat(format, copy->m_format))
        return nullptr;
    copy->m_device.Reset(copy->m_format.ptd);
    return copy;
}

void OwnedMedium::Reset(const STGMEDIUM& medium)
{
    // The new medium is in place before the old one goes, as the release can run the code of
    // another object.
    STGMEDIUM old = std::exchange(m_medium, medium);
    ReleaseStgMedium(&old);
}

bool OwnedMedium::Fetch(IDataObject& data, FORMATETC format)
{
    STGMEDIUM fetched = {};
    const bool found = data.GetData(&format, &fetched) == S_OK;
    Reset(found ? fetched : STGMEDIUM());
    return found;
}
