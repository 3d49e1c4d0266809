/*
 * Walks a private copy of a format list, so later changes to the source list do not show. Create
 * serves Clone too, which passes its current index on. The index must not exceed the count, or
 * Remaining would wrap round.
 */
#include "ui/grid/drag_drop/format_enum.h"

HRESULT GridFormatEnum::Create(const COwnedArray<OwnedFormat>& formats, ULONG index, IEnumFORMATETC** enumerator)
{
    *enumerator = nullptr;
    ComPtr<GridFormatEnum> created = MakeComObject<GridFormatEnum>();
    if (!created)
        return E_OUTOFMEMORY;
    for (const OwnedFormat* format : formats)
    {
        if (!created->m_formats.Append(OwnedFormat::CopyOf(format->Get())))
            return E_OUTOFMEMORY;
    }
    created->m_index = index;
    *enumerator = created.release();
    return S_OK;
}

HRESULT GridFormatEnum::Next(ULONG count, FORMATETC* formats, ULONG* fetched)
{
    if (fetched)
        *fetched = 0;
    if (count == 0 || !formats || (!fetched && count != 1))
        return S_FALSE;

    ULONG copied = 0;
    // A format that cannot be copied is not stepped over, so the next call tries it again. With
    // three formats and the index at 1, asking for five copies two and returns S_FALSE.
    for (; copied < count && Remaining() > 0 && CopyFormat(m_formats[m_index].Get(), formats[copied]); ++copied)
        ++m_index;
    if (fetched)
        *fetched = copied;
    if (copied == 0 && Remaining() > 0)
        return E_OUTOFMEMORY;
    return copied == count ? S_OK : S_FALSE;
}

HRESULT GridFormatEnum::Skip(ULONG count)
{
    if (count > Remaining())
        return S_FALSE;
    m_index += count;
    return S_OK;
}

HRESULT GridFormatEnum::Reset()
{
    m_index = 0;
    return S_OK;
}

HRESULT GridFormatEnum::Clone(IEnumFORMATETC** enumerator)
{
    return enumerator ? Create(m_formats, m_index, enumerator) : E_POINTER;
}
