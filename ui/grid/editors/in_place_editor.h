// What the grid's two editors share: they lie over a cell, filter what is typed, and send the grid LCN_ENDEDIT when
// they lose the focus.
#pragma once

#include "foundation/windows/gdi.h"
#include "ui/grid/grid_records.h"
#include "ui/window/window_impl.h"

struct EditedCell
{
    HWND grid;
    GridPosition position;
    RECT rect;
    GridStyle style;
    const wchar_t* text;
};

class CInPlaceEditor : public CWindowImpl
{
public:
    // Ends a running edit as that key would.
    void End(uint16_t key);

    // Destroys the window without a word to the grid.
    void Discard();

protected:
    struct Selection
    {
        DWORD start = 0;
        DWORD end = 0;
    };

    // Makes a new hidden window for the cell.
    bool CreateFor(const EditedCell& cell, const WindowClass& windowClass, const RECT& rect, DWORD style,
                   UniqueFont font);
    void Open();
    void Commit();

    // For the window that the user types into.
    MessageResult ProcessKeyMessage(const Message& message);

    GridStyle CellStyle() const { return m_style; }
    virtual CStrBufW EditedText() const { return Text(); }
    virtual Selection GetSelection() const = 0;
    virtual void SetSelection(Selection selection) const = 0;

private:
    MessageResult OnChar(wchar_t character);

    // True when the control may have the character.
    bool FilterChar(wchar_t character) const;

    GridPosition m_position;
    GridStyle m_style = LCS_DEFAULT;
    uint16_t m_endingKey = 0;
    bool m_open = false;
    UniqueFont m_font;
};
