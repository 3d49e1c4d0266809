// A list view in report style whose rows its page supplies on demand (LVS_OWNERDATA).
#pragma once

#include "foundation/language/ui_language.h"
#include "ui/window/window.h"

#include <span>

class CReportList : public CWindow
{
public:
    static constexpr int kNoRow = -1;

    // Sets exactly these extended styles, and asks for Unicode notifications.
    void Attach(CWindow list, DWORD extendedStyle = LVS_EX_FULLROWSELECT);

    // Columns get their titles, first and after a change of language, from SetColumnTitles.
    void AddColumn(int width, int format = LVCFMT_LEFT);
    void SetColumnTitles(std::span<const wchar_t* const> titles, const CUiLanguage* language) const;

    int RowCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
    void SetRowCount(uint32_t count) const;

    int SelectedRow() const;
    void SelectRow(int row) const;

    // Answers LVN_GETDISPINFOW and LVN_GETDISPINFOA of this list with `cellText(row, column)`, a CStrBufW. False for
    // any other message.
    bool SupplyText(const Message& message, const auto& cellText)
    {
        if (!IsDisplayRequest(message))
            return false;
        const LVITEMW& item = message.As<NMLVDISPINFOW>().item;
        if ((item.mask & LVIF_TEXT) && item.iItem >= 0 && item.iItem < RowCount())
            Answer(message, cellText(item.iItem, item.iSubItem));
        return true;
    }

private:
    bool IsDisplayRequest(const Message& message) const;
    void Answer(const Message& message, CStrBufW text);

    int m_columnCount = 0;
    CStrBufW m_text; // the list reads it after the request has returned
    CStrBufA m_ansiText;
};
