// The data of a drag. It keeps whatever it is given, which is where the shell stores the drag picture; a format with an
// empty medium is rendered when somebody asks for it.
#pragma once

#include "foundation/memory/owned_array.h"
#include "ui/grid/drag_drop/com_object.h"
#include "ui/grid/drag_drop/ole_data.h"

class GridDataObject : public ComObject<IDataObject>
{
public:
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

protected:
    // `dropped` says that the mouse button is up again, for data too costly to render on every hover.
    virtual bool RenderData(const FORMATETC&, STGMEDIUM&, bool /*dropped*/) { return false; }

private:
    // The place for the format's medium: that of an equal format, or a new one. Null when memory is out.
    OwnedMedium* Offer(const FORMATETC& format);

    COwnedArray<OwnedFormat> m_formats;
    COwnedArray<OwnedMedium> m_media; // in the same order
};
