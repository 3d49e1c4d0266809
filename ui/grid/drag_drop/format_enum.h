// Lists the formats that a data object offered when it was asked.
#pragma once

#include "foundation/memory/owned_array.h"
#include "ui/grid/drag_drop/com_object.h"
#include "ui/grid/drag_drop/ole_data.h"

class GridFormatEnum : public ComObject<IEnumFORMATETC>
{
public:
    // Hands out an enumerator over a copy of the formats.
    static HRESULT Create(const COwnedArray<OwnedFormat>& formats, ULONG index, IEnumFORMATETC** enumerator);

    STDMETHODIMP Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumFORMATETC** enumerator) override;

private:
    ULONG Remaining() const { return m_formats.Count() - m_index; }

    COwnedArray<OwnedFormat> m_formats;
    ULONG m_index = 0;
};
