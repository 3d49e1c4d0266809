/*
 * Carries the edit of a cell from creation to the notification of the grid. CreateFor prepares a
 * hidden window, Open shows it, and the edit is over when the focus leaves: the derived class then
 * calls Commit, which sends the text and the ending key. End only stores the key and moves the
 * focus, so ending by key takes the same way out. m_open lets an edit be reported once at most.
 */
#include "ui/grid/editors/in_place_editor.h"

#include "ui/grid/grid_notifications.h"
#include "ui/grid/number_text.h"

bool CInPlaceEditor::CreateFor(const EditedCell& cell, const WindowClass& windowClass, const RECT& rect, DWORD style,
                               UniqueFont font)
{
    Discard();
    m_position = cell.position;
    m_style = cell.style;
    m_endingKey = 0;
    m_font = std::move(font);
    if (!m_font || !Create(windowClass, {.parent = cell.grid, .rect = rect, .style = WS_CHILD | style}))
        return false;
    Send(WM_SETFONT, m_font.Get(), TRUE);
    return true;
}

void CInPlaceEditor::Open()
{
    m_open = true;
    Show();
    Focus();
}

void CInPlaceEditor::End(uint16_t key)
{
    if (!m_open)
        return;
    m_endingKey = key;
    Parent().Focus();
}

void CInPlaceEditor::Discard()
{
    // Cleared before the window goes, because destroying it takes the focus away and would
    // otherwise commit the text.
    m_open = false;
    Destroy();
}

void CInPlaceEditor::Commit()
{
    const CWindow grid = Parent();
    // The flag falls first, so that a loss of focus caused by hiding the window below does not
    // commit again.
    if (!std::exchange(m_open, false) || !grid.Exists())
        return;
    const CStrBufW text = EditedText();
    NMLISTEDIT edit = {{Handle(), static_cast<UINT_PTR>(Id()), LCN_ENDEDIT},
                       m_position.row,
                       m_position.column,
                       m_endingKey,
                       text.Text()};

    // A text that memory did not suffice to read must not empty the cell.
    if (text.IsEmpty() && GetWindowTextLengthW(Handle()) > 0)
        edit.key = VK_ESCAPE;

    // Hidden first, since the grid's parent may answer by opening the next edit.
    Show(false);
    grid.Send(WM_NOTIFY, Id(), &edit);
}

MessageResult CInPlaceEditor::ProcessKeyMessage(const Message& message)
{
    // In a dialog, Tab, Return and Escape would otherwise go to the dialog and not reach OnChar.
    if (message.id == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    return message.id == WM_CHAR ? OnChar(static_cast<wchar_t>(message.wParam)) : kNotHandled;
}

MessageResult CInPlaceEditor::OnChar(wchar_t character)
{
    if (character == VK_TAB || character == VK_RETURN || character == VK_ESCAPE)
        End(character);
    else if (FilterChar(character))
        return kNotHandled;
    return 0;
}

bool CInPlaceEditor::FilterChar(wchar_t character) const
{
    if (!IsNumeric(m_style) || character == VK_BACK)
        return true;
    const CStrBufW text = Text();
    const Selection selection = GetSelection();
    if (character == L'-' && HasFlag(m_style, LCS_SIGNTOGGLE))
    {
        if (const std::optional<NegatedNumber> negated = NegateNumber(text, m_style))
        {
            // Keeps the caret at the same digit: position 1 in "12" becomes 2 in "-12" and comes
            // back to 1. The maximum keeps position 0 from wrapping below zero.
            const auto moved = [&](DWORD at) { return negated->wasNegative ? std::max<DWORD>(at, 1) - 1 : at + 1; };
            SetText(negated->text.Text());
            SetSelection({moved(selection.start), moved(selection.end)});
        }
        return false;
    }

    // Builds the text as it would be after the key: "1234" with 1 to 3 selected and a 9 typed
    // gives "194".
    CStrBufW candidate = StrBufMidW(text, 0, static_cast<int32_t>(selection.start));
    candidate.AppendChar(character);
    // A start beyond the end of the text would make substr throw.
    candidate.Append(text.View().substr(std::min<size_t>(selection.end, text.View().size())));
    return IsNumberInProgress(candidate, m_style);
}
