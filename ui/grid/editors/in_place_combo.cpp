/*
 * Edits a cell by picking from a list, with typing allowed if the cell's style says so. Show
 * creates the combo, fills it, reads its layout and only then opens it. Painting is done here and
 * not by the combo box: the grid as background, the selected text for a plain list, then the
 * button. Losing the focus commits the edit.
 */
#include "ui/grid/editors/in_place_combo.h"

#include "ui/drawing/shapes.h"
#include "ui/drawing/system_font.h"
#include "ui/grid/grid_drawing.h"
#include "ui/helpers/mouse.h"
#include "ui/window/paint.h"

namespace
{

constexpr WindowClass kComboClass = {.name = L"QL_InPlaceCombo", .baseClass = L"COMBOBOX"};
constexpr int kListIndent = 3;
constexpr int kEditableIndent = 1;
constexpr int kDroppedRows = 6;
constexpr int kFieldFrameHeight = 6;
constexpr int kButtonShift = 2;
constexpr int kSelectionField = -1;
constexpr int kFromTheStart = -1;

} // namespace

bool CInPlaceCombo::Show(const EditedCell& cell, bool themed, const GridChoices& choices)
{
    m_themed = themed;
    m_hover = {};
    m_mouseSeen = false;

    const bool editable = HasFlag(cell.style, LCS_EDITABLE);
    const DWORD style = WS_CLIPCHILDREN | WS_VSCROLL | CBS_AUTOHSCROLL | (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST) |
                        (HasFlag(cell.style, LCS_UPPERCASE) ? CBS_UPPERCASE : 0);
    RECT rect = cell.rect;
    rect.left += editable ? kEditableIndent : kListIndent;
    // The height of a combo box at creation includes its dropped list: a cell 20 high gives a
    // rectangle 140 high.
    rect.bottom += kDroppedRows * HeightOf(cell.rect);
    if (!CreateFor(cell, kComboClass, rect, style, CopyFont(CWindow(cell.grid).Parent().Font())))
        return false;

    m_theme.Open(Handle(), L"COMBOBOX");
    // Keys typed into an editable combo go to its child edit control, so they are routed to
    // ProcessKeyMessage from there.
    m_editField.SubclassWindow(GetWindow(Handle(), GW_CHILD));
    Fill(choices, cell.text);
    // Has to precede ReadLayout, because it changes the rectangles that are read there.
    Send(CB_SETITEMHEIGHT, kSelectionField, HeightOf(cell.rect) - kFieldFrameHeight);
    if (!ReadLayout())
        return false;
    Open();
    RepaintNow();
    return true;
}

// In a plain list, a text that is not among the choices leaves nothing selected, and EditedText is
// then empty.
void CInPlaceCombo::Fill(const GridChoices& choices, const wchar_t* text) const
{
    for (const CStrBufW& choice : choices)
        Send(CB_ADDSTRING, 0, choice.Text());
    if (IsEditable())
    {
        SetText(text);
        Send(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
    else if (const LRESULT index = Send(CB_FINDSTRINGEXACT, kFromTheStart, text); index != CB_ERR)
    {
        Send(CB_SETCURSEL, index);
    }
}

bool CInPlaceCombo::ReadLayout()
{
    COMBOBOXINFO info = {sizeof info};
    if (!GetComboBoxInfo(Handle(), &info))
        return false;
    m_itemRect = info.rcItem;
    m_buttonRect = Moved(Shrunk(info.rcButton, 0, 1), -kButtonShift, 0);
    return true;
}

CStrBufW CInPlaceCombo::EditedText() const
{
    if (IsEditable())
        return Text();
    CStrBufW text;
    const LRESULT index = Send(CB_GETCURSEL);
    // Without a selection the length is 0, and a failed query gives a negative number; both leave
    // the text empty.
    const auto length = static_cast<int32_t>(index == CB_ERR ? 0 : Send(CB_GETLBTEXTLEN, index));
    if (length > 0 && !Failed(text.Reserve(length)))
        text.SetLength(static_cast<int32_t>(Send(CB_GETLBTEXT, index, text.Data())));
    return text;
}

CInPlaceEditor::Selection CInPlaceCombo::GetSelection() const
{
    Selection selection;
    Send(CB_GETEDITSEL, &selection.start, &selection.end);
    return selection;
}

void CInPlaceCombo::SetSelection(Selection selection) const
{
    Send(CB_SETEDITSEL, 0, MAKELPARAM(selection.start, selection.end));
    m_editField.Send(EM_SCROLLCARET);
}

void CInPlaceCombo::OnPaint(HDC target) const
{
    const CMemoryPaintDC memory(target);
    const HDC dc = memory.Get();
    const RECT clip = ClipBoxOf(dc);
    // Mouse messages invalidate just the button, and then the grid and the text need no
    // repainting.
    if (!EqualRect(&clip, &m_buttonRect))
    {
        PaintGridBehind(dc);
        if (!IsEditable())
        {
            GdiFillSolidRectR(dc, m_itemRect, GetSysColor(COLOR_HIGHLIGHT));
            DrawTransparentText(dc, Font(), EditedText(), Moved(m_itemRect, 1, 1), GetSysColor(COLOR_HIGHLIGHTTEXT),
                                kOneLineOfText);
        }
    }
    PaintButton(dc);
}

void CInPlaceCombo::PaintGridBehind(HDC dc) const
{
    const ScopedDcState state(dc);
    const RECT place = RectInParent();
    // Shifts the grid's drawing so that what lies under the combo lands at its origin: for a combo
    // at (50, 40), the grid's point (55, 42) is drawn at (5, 2).
    OffsetWindowOrgEx(dc, place.left, place.top, nullptr);
    Parent().Send(WM_PAINT, dc);
}

void CInPlaceCombo::PaintButton(HDC dc) const
{
    // A plain list lights up its button for a mouse anywhere over it, an editable one only for a
    // mouse over the button itself.
    const bool hot = m_mouseSeen && Contains(IsEditable() ? m_buttonRect : ClientRect(), ToClient(MessagePosition()));
    const bool pressed = hot && IsPrimaryButtonDown();
    RECT rect = m_buttonRect;
    if (m_themed && !m_theme.IsNull())
        m_theme.DrawBackground(dc, CP_DROPDOWNBUTTON, pressed ? CBXS_PRESSED : hot ? CBXS_HOT : CBXS_NORMAL, rect);
    else
        DrawFrameControl(dc, &rect, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0));
}

MessageResult CInPlaceCombo::ProcessWindowMessage(const Message& message)
{
    m_mouseSeen |= IsMouseMessage(message.id);
    // Update comes first in the condition, since it would otherwise miss the mouse messages.
    if (m_hover.Update(message) || IsMouseMessage(message.id))
        InvalidateRect(Handle(), &m_buttonRect, FALSE);
    switch (message.id)
    {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        OnPaint(PaintDc(message).Get());
        return 0;
    case OCM_COMMAND:
        if (message.CommandCode() == CBN_KILLFOCUS)
            Commit();
        return 0;
    default:
        return ProcessKeyMessage(message);
    }
}
