/*
 * Edits a cell's text in an edit control laid inside the cell. Show creates and fills it, then
 * opens it; typed characters go through the base class, and losing the focus commits the edit.
 */
#include "ui/grid/editors/in_place_edit.h"

#include "ui/drawing/system_font.h"

namespace
{

constexpr WindowClass kEditClass = {.name = L"QL_InPlaceEdit", .baseClass = L"EDIT"};
constexpr RECT kInsets = {2, 3, 3, 2};
constexpr WORD kTextMargin = 5;

} // namespace

bool CInPlaceEdit::Show(const EditedCell& cell)
{
    // A cell from (100, 20) to (180, 40) gives an edit control from (102, 23) to (177, 38).
    const RECT rect = {cell.rect.left + kInsets.left, cell.rect.top + kInsets.top, cell.rect.right - kInsets.right,
                       cell.rect.bottom - kInsets.bottom};
    const DWORD style = ES_AUTOHSCROLL | (HasFlag(cell.style, LCS_UPPERCASE) ? ES_UPPERCASE : 0) |
                        (IsNumeric(cell.style) ? ES_RIGHT : 0);
    if (!CreateFor(cell, kEditClass, rect, style, CreateMessageFont()))
        return false;
    Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(kTextMargin, kTextMargin));
    SetText(cell.text);
    // All is selected, so an ordinary character typed first replaces the old text.
    Send(EM_SETSEL, 0, -1);
    Send(EM_SCROLLCARET);
    Open();
    return true;
}

CInPlaceEditor::Selection CInPlaceEdit::GetSelection() const
{
    Selection selection;
    Send(EM_GETSEL, &selection.start, &selection.end);
    return selection;
}

void CInPlaceEdit::SetSelection(Selection selection) const
{
    Send(EM_SETSEL, selection.start, selection.end);
    Send(EM_SCROLLCARET);
}

MessageResult CInPlaceEdit::ProcessWindowMessage(const Message& message)
{
    if (message.id != WM_KILLFOCUS)
        return ProcessKeyMessage(message);

    // The control first, so that it gives up the caret before anybody else can want it.
    CallDefault(message);
    Commit();
    // The default handling has already run, so the message must not be passed on again.
    return 0;
}
