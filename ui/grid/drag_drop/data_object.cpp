#include "ui/grid/drag_drop/data_object.h"

#include "ui/grid/drag_drop/format_enum.h"
#include "ui/helpers/mouse.h"

namespace
{

bool Satisfies(const FORMATETC& offered, const FORMATETC& wanted)
{
    return (offered.tymed & wanted.tymed) && offered.dwAspect == wanted.dwAspect && offered.cfFormat == wanted.cfFormat;
}

} // namespace

HRESULT GridDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    *medium = {};
    for (uint32_t i = 0; i < m_formats.Count(); ++i)
    {
        const FORMATETC& offered = m_formats[i].Get();
        if (!Satisfies(offered, *format))
            continue;
        if (const STGMEDIUM& stored = m_media[i].Get(); stored.tymed != TYMED_NULL)
            return CopyMedium(stored, offered.cfFormat, *medium) ? S_OK : E_OUTOFMEMORY;
        return RenderData(offered, *medium, !IsPrimaryButtonDown()) ? S_OK : DV_E_FORMATETC;
    }
    return DV_E_FORMATETC;
}

HRESULT GridDataObject::QueryGetData(FORMATETC* format)
{
    if (!format)
        return E_INVALIDARG;
    if (!(format->dwAspect & DVASPECT_CONTENT))
        return DV_E_DVASPECT;
    HRESULT lastRefusal = DV_E_TYMED;
    for (const OwnedFormat* offered : m_formats)
    {
        const bool sharesMedium = offered->Get().tymed & format->tymed;
        if (sharesMedium && offered->Get().cfFormat == format->cfFormat)
            return S_OK;
        lastRefusal = sharesMedium ? DV_E_CLIPFORMAT : DV_E_TYMED;
    }
    return lastRefusal;
}

HRESULT GridDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical)
{
    if (!canonical)
        return E_INVALIDARG;
    canonical->ptd = nullptr; // the caller frees it
    return DATA_S_SAMEFORMATETC;
}

OwnedMedium* GridDataObject::Offer(const FORMATETC& format)
{
    Owned<OwnedFormat> copy = OwnedFormat::CopyOf(format);
    if (!copy)
        return nullptr;
    for (uint32_t i = 0; i < m_formats.Count(); ++i)
    {
        if (Satisfies(m_formats[i].Get(), format) && m_formats[i].Get().lindex == format.lindex)
        {
            m_formats.Replace(i, std::move(copy));
            return &m_media[i];
        }
    }
    OwnedMedium* const place = m_media.Append(MakeOwned<OwnedMedium>());
    if (place && m_formats.Append(std::move(copy)))
        return place;
    m_media.RemoveAt(m_formats.Count());
    return nullptr;
}

HRESULT GridDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    if (!format || !medium)
        return E_INVALIDARG;
    STGMEDIUM stored = *medium;
    if (!release && !CopyMedium(*medium, format->cfFormat, stored))
        return E_OUTOFMEMORY;
    if (OwnedMedium* const place = Offer(*format))
    {
        place->Reset(stored);
        return S_OK;
    }
    if (!release)
        ReleaseStgMedium(&stored);
    return E_OUTOFMEMORY;
}

HRESULT GridDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    return direction == DATADIR_GET ? GridFormatEnum::Create(m_formats, 0, enumerator) : E_NOTIMPL;
}
