// Makes a static control a link to a web or mail address, which a click, Enter or Space opens with the shell.
#pragma once

#include "foundation/windows/gdi.h"
#include "ui/window/window_impl.h"

class CHyperLink : public CWindowImpl
{
public:
    // The control's text serves as the label, and the label as the target, where those have not been set.
    bool SubclassWindow(HWND window);

    // Without a label the target is shown.
    void SetLabel(const wchar_t* label);

    // A mail address gets "mailto:". Without a target the control does nothing.
    void SetHyperLink(const wchar_t* target);

    const CStrBufW& Label() const { return m_label; }
    const CStrBufW& Target() const { return m_target; }
    const RECT& LinkRect() const { return m_linkRect; }
    bool IsVisited() const { return m_visited; }

    // False when the shell refuses the target.
    bool Navigate();

    // Works out the part that reacts to the mouse; call it after resizing the control. False when there is none yet.
    virtual bool UpdateLinkRect();

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;
    virtual void Paint(HDC dc);

    const CStrBufW& ShownText() const { return m_label.IsEmpty() ? m_target : m_label; }
    COLORREF CurrentColor() const { return m_visited ? m_visitedColour : m_linkColour; }
    void SetLinkRect(const RECT& rect) { m_linkRect = rect; }

private:
    void InitLink();
    void ReadBrowserColours();
    void EraseBackground(HDC dc) const;
    bool IsOverLink(POINT point) const { return !m_target.IsEmpty() && Contains(m_linkRect, point); }
    MessageResult OnMouse(const Message& message);

    UniqueFont m_font;
    COLORREF m_linkColour = RGB(0, 0, 255);
    COLORREF m_visitedColour = RGB(128, 0, 128);
    CStrBufW m_label;
    CStrBufW m_target;
    bool m_visited = false;
    RECT m_linkRect = {};
};

// A colour written as "red,green,blue".
std::optional<COLORREF> ParseRgbTriplet(std::wstring_view text);
