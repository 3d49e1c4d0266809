#include "settings_ui/page/report_list.h"

#include "foundation/text/conversion.h"
#include "ui/helpers/translation.h"

void CReportList::Attach(CWindow list, DWORD extendedStyle)
{
    SetHandle(list);
    m_columnCount = 0;
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, extendedStyle);
    Send(CCM_SETUNICODEFORMAT, TRUE);
}

void CReportList::AddColumn(int width, int format)
{
    const LVCOLUMNW column = {.mask = LVCF_FMT | LVCF_WIDTH, .fmt = format, .cx = width};
    Send(LVM_INSERTCOLUMNW, m_columnCount++, &column);
}

void CReportList::SetColumnTitles(std::span<const wchar_t* const> titles, const CUiLanguage* language) const
{
    int index = 0;
    for (const wchar_t* title : titles)
    {
        const LVCOLUMNW column = {.mask = LVCF_TEXT, .pszText = const_cast<wchar_t*>(Translate(language, title))};
        Send(LVM_SETCOLUMNW, index++, &column);
    }
}

void CReportList::SetRowCount(uint32_t count) const
{
    Send(LVM_SETITEMCOUNT, count);
    Invalidate();
}

int CReportList::SelectedRow() const
{
    const auto row = static_cast<int>(Send(LVM_GETNEXTITEM, -1, LVNI_SELECTED));
    return row < RowCount() ? row : kNoRow;
}

void CReportList::SelectRow(int row) const
{
    constexpr UINT kStates = LVIS_SELECTED | LVIS_FOCUSED;
    const LVITEMW item = {.state = row == kNoRow ? 0 : kStates, .stateMask = kStates};
    Send(LVM_SETITEMSTATE, row, &item);
    if (row != kNoRow)
        Send(LVM_ENSUREVISIBLE, row);
}

bool CReportList::IsDisplayRequest(const Message& message) const
{
    return (message.IsNotification(LVN_GETDISPINFOW) || message.IsNotification(LVN_GETDISPINFOA)) &&
           message.As<NMHDR>().hwndFrom == Handle();
}

void CReportList::Answer(const Message& message, CStrBufW text)
{
    m_text = std::move(text);
    if (message.IsNotification(LVN_GETDISPINFOW))
    {
        message.As<NMLVDISPINFOW>().item.pszText = const_cast<wchar_t*>(m_text.Text());
        return;
    }
    m_ansiText = StrBufWideToAnsi(m_text);
    message.As<NMLVDISPINFOA>().item.pszText = const_cast<char*>(m_ansiText.Text());
}
