// The popup that lies over a cell and shows its cut text whole. It holds the mouse meanwhile, and hands the clicks on
// to the grid.
#pragma once

#include "foundation/windows/gdi.h"
#include "ui/grid/row_tool_tip.h"

class CTitleTip : public CWindowImpl
{
public:
    // Replaces the window that it had.
    bool Create(CWindow grid, bool themed);

    // `place` is the text's room on the screen. False when the text fits there.
    bool Show(const RECT& place, const CStrBufW& text, std::wstring_view rowTipText);
    void Hide() const;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnPaint(HDC dc) const;
    void OnMouse(const Message& message) const;

    CWindow m_grid;
    bool m_themed = false;
    UniqueFont m_font;
    RowToolTip m_toolTip;
};
