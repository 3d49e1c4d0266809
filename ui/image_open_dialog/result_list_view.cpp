#include "ui/image_open_dialog/result_list_view.h"

#include "foundation/result_registry.h"
#include "foundation/text/conversion.h"
#include "foundation/windows/gdi.h"
#include "ui/helpers/translation.h"

namespace
{

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_REPORT;
constexpr int kInitialColumnWidth = 50;
constexpr int32_t kResultTextSize = 512;

constexpr COLORREF kLabelBackground = RGB(212, 212, 212);
constexpr COLORREF kEvenRowBackground = RGB(232, 232, 232);
constexpr COLORREF kOddRowBackground = RGB(255, 255, 255);
constexpr COLORREF kResultTextColour = RGB(255, 0, 0);

// Language files have these as keys, with the blanks and the misspelling.
constexpr const wchar_t* kSeverityWords[] = {L"Success ", L"Warning ", L"Error ", L"Falure "};

CStrBufW ResultTextOr(ResultCode code, ResultTextPart part, const wchar_t* fallback, const CUiLanguage* language)
{
    char narrow[kResultTextSize];
    CStrBufW text;
    if (GetResultText(code, part, narrow, kResultTextSize) > 0)
        StrBufAppendAnsiAsWide(text, narrow);
    return Translate(language, text.IsEmpty() ? fallback : text.Text());
}

CStrBufW ExplainResult(ResultCode code, const CUiLanguage* language)
{
    if (SeverityOf(code) == Severity::Success)
        return {};
    if (!IsWellFormed(code))
        return Translate(language, L"Invalid error code");
    return FormatText(L"%s : %s",
                      ResultTextOr(code, ResultTextPart::FacilityName, L"Unknown facility", language).Text(),
                      ResultTextOr(code, ResultTextPart::Message, L"Unknown error", language).Text());
}

template <typename ListItem, typename Char>
int SendCell(CWindow list, UINT action, int row, int column, const Char* text)
{
    ListItem item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<Char*>(text);
    return static_cast<int>(list.Send(action, 0, &item));
}

} // namespace

bool ResultListView::Create(HWND parent)
{
    CWindow list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, nullptr, kListStyle, 0, 0, 0, 0, parent, nullptr,
                                   ThisModule(), nullptr);
    m_isAnsi = !list;
    if (m_isAnsi)
        list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, nullptr, kListStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, ThisModule(), nullptr);
    list.Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    return SubclassWindow(list);
}

void ResultListView::SetColumns(const CUiLanguage* language)
{
    m_language = language;
    for (const auto& [index, title] : {std::pair(kLabelColumn, L"Parameter"), std::pair(kValueColumn, L"Value")})
    {
        LVCOLUMNW column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.fmt = LVCFMT_LEFT;
        column.cx = kInitialColumnWidth;
        column.pszText = const_cast<wchar_t*>(Translate(language, title));
        Send(LVM_INSERTCOLUMNW, index, &column);
    }
}

void ResultListView::SetColumnWidths(int labels, int values) const
{
    Send(LVM_SETCOLUMNWIDTH, kLabelColumn, MAKELPARAM(labels, 0));
    Send(LVM_SETCOLUMNWIDTH, kValueColumn, MAKELPARAM(values, 0));
}

// Leaves room for the vertical scroll bar, which would otherwise bring a horizontal one into the low list.
void ResultListView::SetDefaultColumnWidths() const
{
    const int scrollBar = Style() & WS_VSCROLL ? 0 : GetSystemMetrics(SM_CXVSCROLL);
    const int width = std::max(WidthOf(ClientRect()) - scrollBar, 0);
    SetColumnWidths(width / 3, width - width / 3);
}

int ResultListView::PutCell(UINT action, int row, int column, const wchar_t* text) const
{
    if (!m_isAnsi)
        return SendCell<LVITEMW>(*this, action, row, column, text);
    const UINT ansiAction = action == LVM_INSERTITEMW ? LVM_INSERTITEMA : LVM_SETITEMA;
    return SendCell<LVITEMA>(*this, ansiAction, row, column, WideToAnsiString(text).Text());
}

int ResultListView::AddRow(const wchar_t* label, const wchar_t* value) const
{
    const int row = PutCell(LVM_INSERTITEMW, static_cast<int>(Send(LVM_GETITEMCOUNT)), kLabelColumn, label);
    if (row != kNoRow)
        PutCell(LVM_SETITEMW, row, kValueColumn, value);
    return row;
}

void ResultListView::AddResultRow(ResultCode code)
{
    if (m_blankRow == kNoRow)
        AddBlankRow();
    m_resultRow = m_blankRow;
    const wchar_t* const severity = Translate(m_language, kSeverityWords[static_cast<size_t>(SeverityOf(code))]);
    PutCell(LVM_SETITEMW, m_resultRow, kLabelColumn, FormatText(L"%s[0x%.8lx]", severity, ToUInt32(code)).Text());
    PutCell(LVM_SETITEMW, m_resultRow, kValueColumn, ExplainResult(code, m_language).Text());
    Send(LVM_REDRAWITEMS, m_resultRow, m_resultRow);

    // At its first height the list ends above this row.
    Send(LVM_ENSUREVISIBLE, m_resultRow, FALSE);
}

void ResultListView::Clear()
{
    m_blankRow = kNoRow;
    m_resultRow = kNoRow;
    Send(LVM_DELETEALLITEMS);
}

LRESULT ResultListView::OnCustomDraw(NMLVCUSTOMDRAW& draw) const
{
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    switch (draw.nmcd.dwDrawStage)
    {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        if (draw.iSubItem == kLabelColumn)
            draw.clrTextBk = kLabelBackground;
        else
            draw.clrTextBk = row % 2 ? kOddRowBackground : kEvenRowBackground;
        if (row == m_resultRow)
            draw.clrText = kResultTextColour;
        return CDRF_NEWFONT | CDRF_NOTIFYSUBITEMDRAW;
    default:
        return CDRF_DODEFAULT;
    }
}

void ResultListView::EraseBackground(HDC dc) const
{
    const ScopedDcState state(dc);
    const RECT client = ClientRect();
    const int labelsEnd = ColumnWidth(kLabelColumn) - GetScrollPos(Handle(), SB_HORZ);
    GdiFillSolidRectR2(dc, {0, 0, labelsEnd, client.bottom}, kLabelBackground);
    GdiFillSolidRectR2(dc, {labelsEnd, 0, client.right, client.bottom}, kOddRowBackground);
}

MessageResult ResultListView::ProcessWindowMessage(const Message& message)
{
    if (message.id == OCM_NOTIFY && message.As<NMHDR>().code == NM_CUSTOMDRAW)
        return OnCustomDraw(message.As<NMLVCUSTOMDRAW>());
    if (message.id != WM_ERASEBKGND)
        return kNotHandled;
    EraseBackground(message.Dc());
    return TRUE;
}
