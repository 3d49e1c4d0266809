// Reads the preview's list.
#pragma once

#include "ui/window/window.h"

#include <string>

inline int RowCount(CWindow list)
{
    return static_cast<int>(list.Send(LVM_GETITEMCOUNT));
}

// The zeroed buffer makes a missing cell read as empty; longer texts are cut to fit MAX_PATH.
inline std::wstring CellText(CWindow list, int row, int column)
{
    wchar_t text[MAX_PATH] = {};
    LVITEMW item = {.iSubItem = column, .pszText = text, .cchTextMax = MAX_PATH};
    list.Send(LVM_GETITEMTEXTW, row, &item);
    return text;
}

// Each label with a bar after it.
inline std::wstring Labels(CWindow list)
{
    std::wstring labels;
    // An empty label still adds its bar, so blank rows show up as two bars in a row.
    for (int row = 0; row < RowCount(list); ++row)
        labels += CellText(list, row, 0) + L'|';
    return labels;
}

// Takes the first row with this label. The fallback text keeps a missing row apart from an empty
// value.
inline std::wstring ValueOf(CWindow list, std::wstring_view label)
{
    for (int row = 0; row < RowCount(list); ++row)
    {
        if (CellText(list, row, 0) == label)
            return CellText(list, row, 1);
    }
    return L"(no row)";
}
